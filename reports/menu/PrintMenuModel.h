#pragma once
// The print menu "印刷" (D31) without its window: the page and plan boxes
// with their coupling, the report texts kept in the project header and the
// settings, the date mode, and the choices a run hands to the pages. The
// window shows this state and hands every click and edit to it.
#include "reports/data/ReportChoices.h"

#include <array>
#include <ctime>
#include <string>

struct BukkenHeaderRecord;

inline constexpr const char* kPrintMenuSection = "PrintMenu";
inline constexpr const char* kBadReportDate = "日付が正しくありません。\r\n正しい日付を入力して下さい。";

class PrintMenuModel {
public:
    static constexpr int kKinds = 10;

    // Page kind of plan row 0, 1, 2 (5, 7, 9); -1 for another row.
    static int KindOfPlanRow(int row);
    // Plan row of page kind 5, 7 or 9; -1 for another kind.
    static int PlanRowOfKind(int kind);

    // Plan k + 1 exists: its boxes can be ticked.
    void SetPlanExists(const std::array<bool, 3>& exists);

    // The click of page box `kind`: the new value; ticking or unticking 5, 7
    // or 9 gives every enabled box of its plan row the same value.
    void SetPage(int kind, bool checked);
    bool Page(int kind) const;
    // The click of plan box k of a row; the row's page box follows whether any
    // box of the row is ticked. False (nothing changes) for a disabled box.
    bool SetPlan(int row, int k, bool checked);
    bool Plan(int row, int k) const;
    bool PlanEnabled(int row, int k) const;
    // "全設定": every page box in kind order, each with its plan row.
    void AllSet();
    // The run buttons: some page box is ticked.
    bool RunEnabled() const;

    bool Percent = false;

    // 0 "システム日付": the date boxes show today and cannot be edited; 1
    // "編集日付": they keep what they show and can be edited.
    void SetDateMode(int mode, const std::tm& today);
    int DateMode() const { return dateMode_; }
    bool DateEnabled() const { return dateMode_ == 1; }
    std::array<std::string, 3> DateTexts;
    // In "編集日付" the date box (0 year, 1 month, 2 day) that keeps the texts
    // from naming a day of the calendar; -1 when they name one, or in
    // "システム日付". The pages would print "2026/ 2/30" and the cover fail.
    int BadDateBox() const;

    std::string Addressee;  // 提出先
    std::string Author;     // 作成者
    std::array<std::string, 3> PlanNames;

    // The texts from WorkDir's header, blank ones from the settings' defaults.
    // A header that cannot be read fails with its file error.
    void LoadHeaderTexts(const std::string& iniFile, const std::tm& today);
    // The texts into the header's report fields (bytes 70 to 182 alone).
    void PutHeaderTexts(BukkenHeaderRecord& header) const;
    // Writes them into WorkDir's header; true when a byte changed. A header
    // that cannot be read or written fails with its file error.
    bool SaveHeaderTexts() const;
    // Whether any of the texts differs from what LoadHeaderTexts gave.
    bool HeaderTextsEdited() const { return HeaderTextsKey() != loadedTexts_; }
    // The author and the plan names as the defaults of every project.
    void SaveMenuSettings(const std::string& iniFile) const;

    // What the pages and exports of a run read.
    PrintChoices Choices(const std::tm& today, const std::string& caption = "印刷") const;

private:
    std::string HeaderTextsKey() const;

    std::string loadedTexts_;
    std::array<bool, kKinds> pages_{};
    std::array<std::array<bool, 3>, 3> plans_{};
    std::array<bool, 3> planExists_{};
    // Set while a box changes the boxes that depend on it, so that they do not echo back.
    bool coupling_ = false;
    int dateMode_ = 0;
};

// The folder of a text-output run: BukkenDir & the project file's title & "/".
std::string TextOutFolder();
// The question before a text-output run.
std::string TextOutQuestion(const std::string& folder);
// True when the path names a folder that can be entered.
bool FolderExists(const std::string& path);
// Creates the folder and every missing level above it, from the top down; a
// level that cannot be made ends it with false.
bool MakeFolder(const std::string& path);
