#pragma once
// The room-use table editor "室用途の編集": the project's room uses in one
// grid of 100 rows, with Close, Delete, Insert and Copy. Every edit stays in
// ShituYoutoTableModel until the window closes, which always saves. Opened
// from the plan editor, which it asks whether a room still names a use.
#include "design/rooms/ShituYoutoTableModel.h"

#include <QDialog>

class PlanEditorServices;
class QPushButton;
class vaSpread;

class frmEditShituYouto : public QDialog {
    Q_OBJECT
public:
    // Loads the lists and the table; when that fails the message has been
    // shown and LoadFailed() is true: the window is not to be shown.
    frmEditShituYouto(PlanEditorServices& editor, QWidget* owner);

    bool LoadFailed() const { return loadFailed_; }
    const ShituYoutoTableModel& Model() const { return model_; }

    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdCopy = nullptr;
    vaSpread* ssShituYouto = nullptr;

public slots:
    // There is no Cancel: Escape does nothing, and closing always saves.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void Place(QWidget* owner);
    void ShowRows(int from, int to);
    void RefreshButtons(int row);
    void OnChange(int col, int row);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyDown(int* keyCode, int shift);
    void OnKeyPress(int* keyAscii);
    void OnCopy();
    void OnInsert();
    void OnDelete();

    PlanEditorServices& editor_;
    ShituYoutoTableModel model_;
    bool loadFailed_ = false;
    bool unloaded_ = false;
};

// The plan editor's "室用途" command: shows the editor modally over the owner
// and discards it when it has closed. False when it could not be opened (the
// message has been shown); true once it has closed, which means the room-use
// list of the air-conditioned-room dialog is to be read again.
bool EditShituYouto(QWidget* owner, PlanEditorServices& editor);
