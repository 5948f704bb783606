#pragma once
// The refresh that follows every change of the selected series: grade list,
// price entries, pick lists, captions, tabs and the tree. The lists live in
// the state and are filled here; every step that belongs to a page or window
// of its own is a step of tSelectionSteps, which the window implements, so
// the order of the steps is kept in one place and runs without a window.
#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/model/mainstate.h"

class tSeriesTree;

// Which pages of the main tab control a series offers.
struct tTabVisibility {
    bool Pricing = false;
    bool Coins = false;
    bool Images = false;
    bool Graphs = false;
    bool operator==(const tTabVisibility &) const = default;
};

// The steps of a selection that other pages and windows carry out. The
// window implements every one; a test gives its own recording double.
class tSelectionSteps {
public:
    virtual ~tSelectionSteps() = default;
    // Title of grade slot 0..40 of a scale (0..4) for coins (kind 0) or paper
    // money (kind 1).
    virtual QString GradeTitle(int kind, int scale, int slot) const = 0;
    virtual void SetSelectedLabelCaption(const QString &name) = 0;
    virtual void FillGradeBox() = 0;
    virtual void SetWarningLabelPrices(const QString &text) = 0;
    // The price editor's mint items, filled with its change handler detached.
    virtual void FillMintEdit(const QStringList &items) = 0;
    virtual void FillGMEdit(const QStringList &items) = 0;
    virtual void SetViewSizeVisible(bool visible) = 0;
    virtual void LayoutMainForm(bool paper) = 0;
    virtual void ShowImage(const QString &picture, int country, bool obverse, bool paper) = 0;
    // Checks the favourite box with its change handler detached.
    virtual void SetFavoriteBox(bool favorite) = 0;
    virtual void SetTabs(const tTabVisibility &tabs) = 0;
    // Sets the 30 theme boxes from the bits, running none of their handlers.
    virtual void SetThemeBoxes(int32_t themes) = 0;
    virtual void SetForexLabel(const QString &text) = 0;
    virtual bool StatsTabActive() const = 0;
    // Starts the statistics task for the selected subtree and returns at
    // once; serial identifies the selection it was started for.
    virtual void StartCalcThread(int serial) = 0;
    virtual void SetCoinTexts(const QString &coinsTab, const QString &commentLabel) = 0;
    virtual void SetUpBookList() = 0;
    virtual void PrepCoinsPage() = 0;
    // Moves the coin grid to its first row when it is elsewhere.
    virtual void CoinGridToFirstRow() = 0;
    virtual void ShowThumbnails() = 0;
    virtual void ShowCountryCredit() = 0;
    virtual void ShowUserSeriesHint() = 0;
};

constexpr int ClickTrackMax = 11;


// The built-in mint-mark lists, chosen by the country block of the price
// source; an empty list for blocks that have none.
extern const std::array<QStringList, 5> MintMarkLists;
QStringList MintMarksForBlock(int block);

// The grade modifiers of a list of price entries, each once (ignoring case),
// in the order they first appear.
QStringList GradeModifierItems(const std::vector<tPriceInfo *> &prices);

// The View Size button needs Measure1, and Measure2 too for the shapes
// measured in two directions.
bool ViewSizeVisible(const tnodeinfo &node);

// Puts a priced series at the front of the click track.
void TrackClick(tMainState &s, tnodeinfo *node);

// CurrGradeList for a series: the non-blank titles of its scale, else those
// of scale 0. A scale read from a file outside 0..4 counts as scale 0.
std::vector<tGradeTitle> GradeListFor(const tnodeinfo &node, const tSelectionSteps &steps);

// The currency description of the price list a series uses; empty when its
// link names no currency.
QString ForexTextFor(const tMainState &s, int priceSource);

// Whether work started for a selection (StartCalcThread's serial) is still
// wanted: a later selection supersedes it.
bool SelectionIsCurrent(const tMainState &s, int serial);

// SeriesSelected: brings every page in line with SelectedTreeNode. The tree
// may be absent (no window).
void SeriesSelected(tMainState &s, tSeriesTree *tree, tSelectionSteps &steps);
