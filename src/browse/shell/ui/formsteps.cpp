/*
 * Implements the main window's three step interfaces: series selection, the finders' navigation
 * and the housekeeping tick. Nearly every step forwards to the TMainForm control or sub-panel that
 * does the work. A few steps add a rule of their own: a theme panel that may not exist yet, an
 * optional eBooks hook, a row range check, signal blocking on the favourite box, and remembering
 * whether the timer was running.
 */
#include "browse/shell/ui/formsteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTimer>

#include "browse/coins/ui/coineditorpanel.h"
#include "browse/coins/ui/coingridpage.h"
#include "browse/coins/ui/thumbnailstrip.h"
#include "browse/series/ui/seriescommands.h"
#include "browse/series/ui/themepanel.h"
#include "browse/seriespictures/ui/seriespicturepanel.h"
#include "browse/shell/pageswitch.h"
#include "browse/shell/ui/mainform.h"
#include "browse/shell/ui/toolwindowhoming.h"
#include "browse/tree/ui/seriestreeview.h"
#include "core/program/errorreport.h"
#include "core/program/log.h"
#include "pricing/pricelists/ui/pricegridview.h"
#include "pricing/statistics/ui/statspanel.h"

// ---- Steps of a series selection ----

QString TFormSelectionSteps::GradeTitle(int kind, int scale, int slot) const
{
    // The title comes from the state's grade titles, looked up by kind, scale and slot.
    return f_.State.GradeTitles3D.Title(kind, scale, slot);
}

void TFormSelectionSteps::SetSelectedLabelCaption(const QString &name)
{
    f_.ShowSelectedCaption(name);
}

void TFormSelectionSteps::FillGradeBox()
{
    f_.CoinEditor->FillGradeBox();
}

void TFormSelectionSteps::SetWarningLabelPrices(const QString &text)
{
    f_.WarningLabelPrices->setText(text);
}

void TFormSelectionSteps::FillMintEdit(const QStringList &items)
{
    f_.PriceGrid->FillMintEdit(items);
}

void TFormSelectionSteps::FillGMEdit(const QStringList &items)
{
    f_.PriceGrid->FillGMEdit(items);
}

void TFormSelectionSteps::SetViewSizeVisible(bool visible)
{
    f_.ViewSizeBtn->setVisible(visible);
}

void TFormSelectionSteps::LayoutMainForm(bool paper)
{
    f_.LayoutMainForm(paper);
}

void TFormSelectionSteps::ShowImage(const QString &picture, int country, bool obverse, bool paper)
{
    f_.SeriesPictures->ShowImage(obverse ? f_.ObverseImage : f_.ReverseImage, picture, country, obverse, paper);
}

void TFormSelectionSteps::SetFavoriteBox(bool favorite)
{
    // The blocker stops the box from emitting its signals while it reflects the selection.
    const QSignalBlocker block(f_.FavoriteBox);
    f_.FavoriteBox->setChecked(favorite);
}

void TFormSelectionSteps::SetTabs(const tTabVisibility &tabs)
{
    // Each page's tab is shown or hidden by its page index.
    f_.PageTabs->setTabVisible(PagePricing, tabs.Pricing);
    f_.PageTabs->setTabVisible(PageCoins, tabs.Coins);
    f_.PageTabs->setTabVisible(PageImages, tabs.Images);
    f_.PageTabs->setTabVisible(PageGraphs, tabs.Graphs);
}

void TFormSelectionSteps::SetThemeBoxes(int32_t themes)
{
    // The theme panel is built when the catalogue names its themes.
    if (TThemePanel *panel = f_.SeriesCommands->ThemePanel)
        panel->SetThemeBoxes(themes);
}

void TFormSelectionSteps::SetForexLabel(const QString &text)
{
    f_.ForexLabel->setText(text);
}

bool TFormSelectionSteps::StatsTabActive() const
{
    return f_.SideTabs->currentWidget() == f_.Tab2Stats;
}

// The int argument is not used; the stats panel starts its own calculation.
void TFormSelectionSteps::StartCalcThread(int)
{
    f_.StatsPanel->StartCalcThread();
}

void TFormSelectionSteps::SetCoinTexts(const QString &coinsTab, const QString &commentLabel)
{
    f_.PageTabs->setTabText(PageCoins, coinsTab);
    f_.CommentCaption->setText(commentLabel);
}

void TFormSelectionSteps::SetUpBookList()
{
    // The hook is optional. Without it the step only writes a log line.
    if (Upper.SetUpBookList)
        Upper.SetUpBookList();
    else
        LogEntry(QStringLiteral("SetUpBookList: the eBooks page is not installed"));
}

void TFormSelectionSteps::PrepCoinsPage()
{
    f_.CoinGridPage->PrepCoinsPage();
}

void TFormSelectionSteps::CoinGridToFirstRow()
{
    f_.CoinGridPage->ToFirstRow();
}

void TFormSelectionSteps::ShowThumbnails()
{
    // Uses the grid row held in the state, not one passed in.
    f_.Thumbnails->ShowThumbnails(f_.State.CoinGridRow);
}

void TFormSelectionSteps::ShowCountryCredit()
{
    f_.SeriesCommands->ShowCountryCredit();
}

void TFormSelectionSteps::ShowUserSeriesHint()
{
    f_.SeriesCommands->ShowUserSeriesHint();
}

// ---- Steps of the finders' navigation ----

void TFormNavigationSteps::BigImageDown()
{
    f_.SeriesPictures->BigImageDown();
}

int TFormNavigationSteps::ActivePage() const
{
    return f_.PageTabs->currentIndex();
}

void TFormNavigationSteps::ShowPage(int page)
{
    f_.PageTabs->setCurrentIndex(page);
}

void TFormNavigationSteps::MakeTreeNodeVisible(tnodeinfo *node)
{
    f_.SeriesTree->Tree().MakeTreeNodeVisible(node);
}

void TFormNavigationSteps::RenderTree()
{
    f_.SeriesTree->Tree().RenderTree();
}

void TFormNavigationSteps::AddRecent()
{
    f_.SeriesCommands->AddRecent();
}

void TFormNavigationSteps::BuildDateMintBoxList(bool keepPos)
{
    f_.CoinEditor->BuildDateMintBoxList(keepPos);
}

void TFormNavigationSteps::ApplyViewFilter(tCoinInfo *forced)
{
    f_.CoinGridPage->ApplyViewFilter(forced);
}

void TFormNavigationSteps::SortFolderCoins()
{
    f_.CoinGridPage->SortFolderCoins();
}

void TFormNavigationSteps::SelectCoin(tCoinInfo *coin)
{
    f_.CoinGridPage->SelectCoin(coin);
}

void TFormNavigationSteps::SetCoinGridRow(int row)
{
    // Rows outside the current list, −1 included, are ignored. With 5 entries, only rows 0 to 4
    // select an entry.
    if (row >= 0 && row < static_cast<int>(f_.State.CurrCoinList.size()))
        f_.CoinGridPage->SelectCoin(f_.State.CurrCoinList[static_cast<size_t>(row)]);
}

void TFormNavigationSteps::RefreshPricing()
{
    // The columns are rebuilt before the prices are drawn into them.
    f_.PriceGrid->SetupPricelistColumns(-1);
    f_.PriceGrid->RenderPrices();
}

// ---- Steps of the housekeeping tick ----

void TFormHousekeepingSteps::ShowStatistics()
{
    f_.StatsPanel->RevealStatistics();
}

void TFormHousekeepingSteps::SetTimerEnabled(bool enabled)
{
    // Tests drive the ticks by hand with the timer stopped; it stays so.
    if (!enabled) {
        // Stopping records whether the timer ran, so re-enabling restarts it only in that case. A
        // stopped timer stays stopped.
        timerWasRunning_ = f_.FormsTimer->isActive();
        f_.FormsTimer->stop();
    } else if (timerWasRunning_) {
        f_.FormsTimer->start();
    }
}

void TFormHousekeepingSteps::UpdateSizeGrip()
{
    // Full screen also hides the grip.
    f_.WindowSizeGrip->setVisible(
        !(f_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)));
}

bool TFormHousekeepingSteps::GlideRunning() const
{
    return f_.Homing->GlideRunning();
}

bool TFormHousekeepingSteps::ErrorWindowOpen() const
{
    return ErrorInUse;
}

bool TFormHousekeepingSteps::HomingWalk()
{
    return f_.Homing->Walk();
}

bool TFormHousekeepingSteps::ModalWindowOpen() const
{
    // Any application-modal widget counts.
    return QApplication::activeModalWidget() != nullptr;
}
