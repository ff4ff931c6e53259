#pragma once
// The room-use editor ("室用途"): one grid of 100 room uses by 13 columns.
// The model holds the uses; the window shows it and hands edits over.
#include "master/base/MasterEditorQt.h"
#include "master/base/ShituyoutoModel.h"

class vaSpread;

namespace vrkm {

class frmMasterShituyouto : public MasterEditor {
    Q_OBJECT
public:
    explicit frmMasterShituyouto(QWidget* parent = nullptr);

    vaSpread* Grid() const { return ssShituyouto; }
    const ShituyoutoModel& Model() const { return model_; }

protected:
    void Load(dao::Database& copy) override;
    void Save(dao::Database& copy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowRow(int row);
    void FitGrid();
    void OnChange(int col, int row);
    void OnLeaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void OnKeyDown(int* keyCode, int shift);
    void OnKeyPress(int* keyAscii);

    vaSpread* ssShituyouto = nullptr;
    ShituyoutoModel model_;
};

}  // namespace vrkm
