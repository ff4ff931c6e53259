#pragma once
// The floor-range dialog "フロア入力": the first and last storey of one row of
// the floor table. The caller fills txtFloor, shows the dialog modally, and
// reads ReturnValue and the two boxes while the dialog is still loaded. After
// an accepted OK both boxes hold whole numbers of one sign within the storey
// range, the first not above the last.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

class frmFloorDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmFloorDlg(QWidget* parent = nullptr);

    // 1 after an accepted OK; 0 after Cancel, Escape or the close box.
    int16_t ReturnValue = 0;
    QLineEdit* txtFloor[2] = {};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Asked at OK with the range (first not above last): why the caller's
    // table cannot take it, empty when it can. A refusal is said and the
    // dialog stays open.
    std::function<std::string(int first, int last)> RowCheck;

    // The value of a box: its leading number, 0 when empty or only "-".
    int Storey(int index) const;
    // Fills an empty box from the other, then tells whether the range is one
    // that a floor row can hold.
    bool CheckFloorRange();

    // Said when a box holds or is typed something that is no storey.
    static constexpr const char* kStoreyHowToType =
        "階は数字で入力してください。\r\n地下階は -1 (地下1階)、-2 (地下2階) のようにマイナスを付けて入力してください。";
    // Said when OK finds a range no floor row can hold.
    static constexpr const char* kStoreyRangeText =
        "階は 1 から 60 まで、地下階は -1 (地下1階) から -9 (地下9階) までで入力してください。\r\n地上階と地下階にまたがる範囲は入力できません。";

private:
    void TellHowToType();
    void Ok();
    void KeyPress(int index, int& keyAscii);
    void Normalise(int index);
};
