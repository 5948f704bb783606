/*
 * Computes the glide that brings an off-screen tool window back, lists the tool windows in walk
 * order, walks them until one starts to glide, and runs one housekeeping tick. The tick calls the
 * window's steps in a fixed order. It reaches the homing walk through
 * tHousekeepingSteps::HomingWalk only when no error window is open and no glide is running.
 */
#include "browse/shell/housekeeping.h"

#include "core/model/blocks.h"
#include "core/collection/collectionlifecycle.h"
#include "core/model/currproc.h"
#include "browse/coins/coingrid.h"

tHomeGlide HomeGlide(tHomeVariant variant, const QRect &window, const QSize &screen)
{
    const double L = window.x();
    const double T = window.y();
    // right and bottom are the largest left and top at which the window still lies fully on the
    // screen.
    const double right = screen.width() - window.width();
    const double bottom = screen.height() - window.height();
    tHomeGlide g;
    if (variant == tHomeVariant::Centring) {
        if (L >= 0 && L <= right && T >= 0 && T <= bottom)
            return g;
        // Fractions are kept; the window's edges take the whole part.
        g = {true, L, right / 2, true, T, bottom / 2, true};
        return g;
    }
    // For the edge variants, each axis is pulled back on its own. The same window glides on X from
    // −100 to 0 and not on Y. A window wider than the screen has a negative right, so a left edge
    // at 0 still glides, to that negative value.
    if (L < 0)
        g.GlideX = true, g.FromX = L, g.ToX = 0;
    else if (L > right)
        g.GlideX = true, g.FromX = L, g.ToX = right;
    if (T < 0)
        g.GlideY = true, g.FromY = T, g.ToY = 0;
    else if (T > bottom)
        g.GlideY = true, g.FromY = T, g.ToY = bottom;
    // EdgeNoRaise and Centring never get Raise here; Edge gets it only when a glide starts.
    g.Raise = g.Started() && variant == tHomeVariant::Edge;
    return g;
}

const std::vector<tHomingRow> &HomingTable()
{
    // The tool windows built so far, each at its place in the walk. A new
    // tool window joins with its order number and variant.
    static const std::vector<tHomingRow> rows{
        {1, QStringLiteral("TNBNForm"), tHomeVariant::EdgeNoRaise},
        {2, QStringLiteral("TBullionForm"), tHomeVariant::Edge},
        {3, QStringLiteral("TCountryForm"), tHomeVariant::Edge},
        {4, QStringLiteral("TFindTextForm"), tHomeVariant::Edge},
        {5, QStringLiteral("TFindItemForm"), tHomeVariant::Edge},
        {6, QStringLiteral("TPolygonForm"), tHomeVariant::Edge},
        {7, QStringLiteral("TQuarterForm"), tHomeVariant::Edge},
        {8, QStringLiteral("TFindCatalogForm"), tHomeVariant::Edge},
        {10, QStringLiteral("TPriceUpdateForm"), tHomeVariant::Edge},
        {13, QStringLiteral("TSNform"), tHomeVariant::Edge},
        {15, QStringLiteral("TUDFform"), tHomeVariant::Centring},
        {16, QStringLiteral("TShortcutForm"), tHomeVariant::Edge},
        {17, QStringLiteral("TGradesForm"), tHomeVariant::Centring},
        {18, QStringLiteral("TSetupEbookForm"), tHomeVariant::Centring},
        {19, QStringLiteral("TEpicMessage"), tHomeVariant::Centring},
        {20, QStringLiteral("TFileToOpenForm"), tHomeVariant::Centring},
        {21, QStringLiteral("TNewFolder_Form"), tHomeVariant::Centring},
        {22, QStringLiteral("TTrackForm"), tHomeVariant::Edge},
        {23, QStringLiteral("TRepositoryForm"), tHomeVariant::Edge},
        {24, QStringLiteral("TThemeForm"), tHomeVariant::Edge},
        {25, QStringLiteral("TPopulateForm"), tHomeVariant::Edge},
        {26, QStringLiteral("TDataForm"), tHomeVariant::Edge},
        {27, QStringLiteral("TImportForm"), tHomeVariant::Centring},
        {28, QStringLiteral("TForexForm"), tHomeVariant::Edge},
        {39, QStringLiteral("TRomanForm"), tHomeVariant::Edge},
    };
    // The walk follows each row's position in this vector; the Order numbers, gaps included, are
    // not read in this file.
    return rows;
}

bool HomingWalk(const std::vector<tHomingRow> &rows, const std::function<bool(const tHomingRow &)> &inUse,
                const std::function<bool(const tHomingRow &)> &homeForm)
{
    // homeForm runs only for rows in use, and the first true result ends the walk.
    for (const tHomingRow &row : rows)
        if (inUse(row) && homeForm(row))
            return true;
    return false;
}

QString LongHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // "a|b|c" gives "b|c", and "Open|Opens a file" gives "Opens a file".
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void tHousekeeping::tick()
{
    CurrProcGuard guard(Blocks::FormsTimer);
    if (RepaintCalc) {
        // Cleared before ShowStatistics, so a hand-back that sets it again is answered on the next
        // tick.
        RepaintCalc = false;
        steps_.ShowStatistics();
    }
    CoinSortTick(s_);
    // The auto-save is skipped entirely on ticks where a modal window is open.
    if (!steps_.ModalWindowOpen())
        AutoSaveTick(s_, [this](bool on) { steps_.SetTimerEnabled(on); });
    steps_.UpdateSizeGrip();
    // Homing waits while the error window is open or a glide runs.
    if (!steps_.ErrorWindowOpen() && !steps_.GlideRunning())
        steps_.HomingWalk();
}
