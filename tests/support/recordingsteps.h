#pragma once
// Recording doubles of the steps the logic asks of the window: a series
// selection, the finders' navigation and the housekeeping tick. Each call is
// recorded in Calls as its step name, followed by its plain arguments
// (numbers, flags as 0 or 1, texts; a series by its name, an entry by its
// item number) separated by spaces; lists and structs are kept in fields.
// The questions a step asks are answered from fields a test sets. A test
// that needs a step to act as the window does overrides it and calls the
// recording one first.
//
// Header only: the support library links core, these interfaces live in
// the collection browser's logic.
#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "browse/finders/tracking.h"
#include "browse/shell/housekeeping.h"
#include "browse/tree/seriesselection.h"

namespace recordingsteps {
inline QString Flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace recordingsteps

class tRecordingSelectionSteps : public tSelectionSteps {
public:
    QStringList Calls;
    // Answers.
    std::function<QString(int kind, int scale, int slot)> GradeTitles;  // unset: every title blank
    bool StatsTab = false;
    // Arguments kept whole.
    QStringList MintItems;
    QStringList GMItems;
    tTabVisibility Tabs;
    QList<int> CalcSerials;

    QString GradeTitle(int kind, int scale, int slot) const override
    {
        return GradeTitles ? GradeTitles(kind, scale, slot) : QString();
    }
    void SetSelectedLabelCaption(const QString &name) override { Calls << QStringLiteral("SetSelectedLabelCaption ") + name; }
    void FillGradeBox() override { Calls << QStringLiteral("FillGradeBox"); }
    void SetWarningLabelPrices(const QString &text) override { Calls << QStringLiteral("SetWarningLabelPrices ") + text; }
    void FillMintEdit(const QStringList &items) override
    {
        MintItems = items;
        Calls << QStringLiteral("FillMintEdit");
    }
    void FillGMEdit(const QStringList &items) override
    {
        GMItems = items;
        Calls << QStringLiteral("FillGMEdit");
    }
    void SetViewSizeVisible(bool visible) override
    {
        Calls << QStringLiteral("SetViewSizeVisible ") + recordingsteps::Flag(visible);
    }
    void LayoutMainForm(bool paper) override { Calls << QStringLiteral("LayoutMainForm ") + recordingsteps::Flag(paper); }
    void ShowImage(const QString &picture, int country, bool obverse, bool paper) override
    {
        Calls << QStringLiteral("ShowImage %1 %2 %3 %4")
                     .arg(picture)
                     .arg(country)
                     .arg(recordingsteps::Flag(obverse), recordingsteps::Flag(paper));
    }
    void SetFavoriteBox(bool favorite) override { Calls << QStringLiteral("SetFavoriteBox ") + recordingsteps::Flag(favorite); }
    void SetTabs(const tTabVisibility &tabs) override
    {
        Tabs = tabs;
        Calls << QStringLiteral("SetTabs");
    }
    void SetThemeBoxes(int32_t themes) override { Calls << QStringLiteral("SetThemeBoxes %1").arg(themes); }
    void SetForexLabel(const QString &text) override { Calls << QStringLiteral("SetForexLabel ") + text; }
    bool StatsTabActive() const override { return StatsTab; }
    void StartCalcThread(int serial) override
    {
        CalcSerials << serial;
        Calls << QStringLiteral("StartCalcThread");
    }
    void SetCoinTexts(const QString &coinsTab, const QString &commentLabel) override
    {
        Calls << QStringLiteral("SetCoinTexts ") + coinsTab + QLatin1Char(' ') + commentLabel;
    }
    void SetUpBookList() override { Calls << QStringLiteral("SetUpBookList"); }
    void PrepCoinsPage() override { Calls << QStringLiteral("PrepCoinsPage"); }
    void CoinGridToFirstRow() override { Calls << QStringLiteral("CoinGridToFirstRow"); }
    void ShowThumbnails() override { Calls << QStringLiteral("ShowThumbnails"); }
    void ShowCountryCredit() override { Calls << QStringLiteral("ShowCountryCredit"); }
    void ShowUserSeriesHint() override { Calls << QStringLiteral("ShowUserSeriesHint"); }
};

class tRecordingNavigationSteps : public tNavigationSteps {
public:
    QStringList Calls;
    // Answers.
    int Page = 0;  // ActivePage: the Series page unless a test says otherwise

    void BigImageDown() override { Calls << QStringLiteral("BigImageDown"); }
    int ActivePage() const override { return Page; }
    void ShowPage(int page) override { Calls << QStringLiteral("ShowPage %1").arg(page); }
    void MakeTreeNodeVisible(tnodeinfo *node) override
    {
        Calls << QStringLiteral("MakeTreeNodeVisible ") + (node ? node->NodeName : QStringLiteral("-"));
    }
    void RenderTree() override { Calls << QStringLiteral("RenderTree"); }
    void AddRecent() override { Calls << QStringLiteral("AddRecent"); }
    void BuildDateMintBoxList(bool keepPos) override
    {
        Calls << QStringLiteral("BuildDateMintBoxList ") + recordingsteps::Flag(keepPos);
    }
    void ApplyViewFilter(tCoinInfo *forced) override
    {
        Calls << QStringLiteral("ApplyViewFilter ") + (forced ? QString::number(forced->Inventory) : QStringLiteral("-"));
    }
    void SortFolderCoins() override { Calls << QStringLiteral("SortFolderCoins"); }
    void SelectCoin(tCoinInfo *coin) override
    {
        Calls << QStringLiteral("SelectCoin ") + (coin ? QString::number(coin->Inventory) : QStringLiteral("-"));
    }
    void SetCoinGridRow(int row) override { Calls << QStringLiteral("SetCoinGridRow %1").arg(row); }
    void RefreshPricing() override { Calls << QStringLiteral("RefreshPricing"); }
};

class tRecordingHousekeepingSteps : public tHousekeepingSteps {
public:
    QStringList Calls;
    // Answers.
    bool Gliding = false;
    bool ErrorOpen = false;
    bool ModalOpen = false;
    bool Homed = false;  // HomingWalk: a window started to glide

    void ShowStatistics() override { Calls << QStringLiteral("ShowStatistics"); }
    void SetTimerEnabled(bool enabled) override { Calls << QStringLiteral("SetTimerEnabled ") + recordingsteps::Flag(enabled); }
    void UpdateSizeGrip() override { Calls << QStringLiteral("UpdateSizeGrip"); }
    bool GlideRunning() const override { return Gliding; }
    bool ErrorWindowOpen() const override { return ErrorOpen; }
    bool HomingWalk() override
    {
        Calls << QStringLiteral("HomingWalk");
        return Homed;
    }
    bool ModalWindowOpen() const override { return ModalOpen; }
};
