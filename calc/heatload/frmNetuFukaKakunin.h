#pragma once
// "熱負荷確認" (F12): per plan the heat-load results of the main or sub heat
// source or of one of its systems: the loads at the cooling and heating
// peak hours in a grid and the 24 hourly totals of both design days as two
// bar graphs on one scale. Reads only.
#include "calc/heatload/NetuFukaKakunin.h"
#include "calc/frame/frmResultFrame.h"

#include <QColor>

class QLabel;
class vaSpread;

// A bar graph of 24 hourly loads on a given scale maximum.
class FukaGraphPicture : public QWidget {
    Q_OBJECT
public:
    FukaGraphPicture(QColor fill, QWidget* parent);
    void SetLoads(const std::array<double, 24>& hourly, double maximum);
    void Clear();
    const std::vector<FukaBar>& Bars() const { return bars_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor fill_;
    std::array<double, 24> hourly_{};
    double maximum_ = 0;
    std::vector<FukaBar> bars_;
};

class frmNetuFukaKakunin : public frmResultFrame {
    Q_OBJECT
public:
    explicit frmNetuFukaKakunin(QWidget* parent = nullptr);

    const std::vector<NetuFukaKeitouEntry>& Entries() const { return entries_; }

    vaSpread* ssMaxFukaValue = nullptr;
    FukaGraphPicture* picReibouFuka = nullptr;
    FukaGraphPicture* picDanbouFuka = nullptr;
    QLabel* lblMaxValue = nullptr;
    QLabel* lblHalfValue = nullptr;
    QLabel* lblZero = nullptr;

protected:
    std::vector<std::string> ListEntries() override;
    void FillPage() override;

private:
    void BuildContent();

    std::vector<NetuFukaKeitouEntry> entries_;
};
