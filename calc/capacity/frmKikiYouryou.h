#pragma once
// The content both capacity windows share on the review frame: the grid of
// equipment rows with its model and quantity cells, the note under it, the
// edits and the cursor rules. frmNetugenYouryouSettei (F15) and
// frmKuuchoukiNouryokuSettei (F16) only name their kind and controls.
#include "calc/capacity/KikiYouryouPage.h"
#include "calc/frame/frmResultFrame.h"

#include <set>
#include <string>

class QLabel;
class vaSpread;

struct KikiYouryouConfig {
    ResultFrameConfig Frame;
    YouryouKind Kind = YouryouKind::Netuyou;
    const char* GridName = "";
    const char* NoteName = "";
    const char* NoteText = "";
};

class frmKikiYouryou : public frmResultFrame {
    Q_OBJECT
public:
    const YouryouPage& Page() const { return page_; }
    const std::vector<YouryouListEntry>& Entries() const { return entries_; }

    vaSpread* Grid() const { return grid_; }
    QLabel* Note() const { return note_; }
    // What a page without rows says under the headings.
    QLabel* Notice() const { return notice_; }
    // Said while a row of the page is left out of the costs (YouryouPage::LeftOut).
    QLabel* LeftOutNote() const { return leftOut_; }

protected:
    frmKikiYouryou(const KikiYouryouConfig& config, QWidget* parent);

    std::vector<std::string> ListEntries() override;
    void FillPage() override;
    void SavePage(int plan, int netugen, int index) override;
    QWidget* FocusTarget() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildContent();
    void ShowGrid();
    // Says once which file the pages cannot read whole (empty: nothing).
    void TellUnreadable(const std::string& path);
    // Shows `text` about the damaged file at `path` once while the window is open.
    void Tell(const std::string& path, const std::string& text);
    void ShowRow(int row);
    void ShowTotal();
    // Marks the addressed cell as a heating capacity below its load, or clears the mark.
    void MarkShort(bool shortfall);
    // Shows whether the page leaves a unit out of the costs.
    void ShowLeftOut();
    void OnChange(int col, int row);
    void OnKeyDown(int* keyCode, int shift);
    void OnKeyPress(int* keyAscii);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void Layout();

    KikiYouryouConfig config_;
    vaSpread* grid_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* leftOut_ = nullptr;
    CapacityBasis basis_;
    bool basisRead_ = false;
    std::vector<YouryouListEntry> entries_;
    YouryouPage page_;
    bool skipLeaveCell_ = false;
    std::string enterText_;
    // A page just filled shows its names first until the user goes into the
    // grid: the model cell it starts on was scrolled into view of a grid not
    // yet at its size, which hid the names of the rows.
    bool namesFirst_ = false;
    std::set<std::string> toldUnreadable_;  // the damaged files the user was told about
};
