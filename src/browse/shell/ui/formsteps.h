#pragma once
// The main window's side of the steps its logic drives: a series selection
// (tSelectionSteps), the finders' navigation (tNavigationSteps) and the
// housekeeping tick (tHousekeepingSteps). Each adapter carries out its steps
// on the window's pages; the window owns one of each and hands it to the
// logic by reference, so a step cannot be left out.
#include <functional>

#include "browse/finders/tracking.h"
#include "browse/shell/housekeeping.h"
#include "browse/tree/seriesselection.h"

class TMainForm;

class TFormSelectionSteps final : public tSelectionSteps {
public:
    explicit TFormSelectionSteps(TMainForm &form) : f_(form) {}

    // Steps served by a page of a library above the window; that page
    // installs them when it is embedded. BuildProgramWindow installs each
    // (the action-walk test holds it to that), and one reached unset logs.
    struct tUpperSteps {
        std::function<void()> SetUpBookList;  // the eBooks page
    };
    tUpperSteps Upper;

    QString GradeTitle(int kind, int scale, int slot) const override;
    void SetSelectedLabelCaption(const QString &name) override;
    void FillGradeBox() override;
    void SetWarningLabelPrices(const QString &text) override;
    void FillMintEdit(const QStringList &items) override;
    void FillGMEdit(const QStringList &items) override;
    void SetViewSizeVisible(bool visible) override;
    void LayoutMainForm(bool paper) override;
    void ShowImage(const QString &picture, int country, bool obverse, bool paper) override;
    void SetFavoriteBox(bool favorite) override;
    void SetTabs(const tTabVisibility &tabs) override;
    void SetThemeBoxes(int32_t themes) override;
    void SetForexLabel(const QString &text) override;
    bool StatsTabActive() const override;
    void StartCalcThread(int serial) override;
    void SetCoinTexts(const QString &coinsTab, const QString &commentLabel) override;
    void SetUpBookList() override;
    void PrepCoinsPage() override;
    void CoinGridToFirstRow() override;
    void ShowThumbnails() override;
    void ShowCountryCredit() override;
    void ShowUserSeriesHint() override;

private:
    TMainForm &f_;
};

class TFormNavigationSteps final : public tNavigationSteps {
public:
    explicit TFormNavigationSteps(TMainForm &form) : f_(form) {}

    void BigImageDown() override;
    int ActivePage() const override;
    void ShowPage(int page) override;
    void MakeTreeNodeVisible(tnodeinfo *node) override;
    void RenderTree() override;
    void AddRecent() override;
    void BuildDateMintBoxList(bool keepPos) override;
    void ApplyViewFilter(tCoinInfo *forced) override;
    void SortFolderCoins() override;
    void SelectCoin(tCoinInfo *coin) override;
    void SetCoinGridRow(int row) override;
    void RefreshPricing() override;

private:
    TMainForm &f_;
};

class TFormHousekeepingSteps final : public tHousekeepingSteps {
public:
    explicit TFormHousekeepingSteps(TMainForm &form) : f_(form) {}

    void ShowStatistics() override;
    void SetTimerEnabled(bool enabled) override;
    void UpdateSizeGrip() override;
    bool GlideRunning() const override;
    // The process-wide flag of the error window.
    bool ErrorWindowOpen() const override;
    bool HomingWalk() override;
    bool ModalWindowOpen() const override;

private:
    TMainForm &f_;
    bool timerWasRunning_ = false;  // the timer resumes after a save only if it ran
};
