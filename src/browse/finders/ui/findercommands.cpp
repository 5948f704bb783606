/*
 * Wires the main window's finder and tracking actions, looked up by object name, to handlers that
 * either open one window of each finder kind or call the tracking and item-number functions on the
 * shared main state. Each finder window is made on first use and held in a guarded pointer that
 * turns null once the window closes and deletes itself. When the state reports that the entries
 * were cleared, the text, catalogue and track windows, if open, are told to forget what they
 * found.
 */
#include "browse/finders/ui/findercommands.h"

#include <QAction>
#include <QTabWidget>

#include "core/program/ui/centring.h"
#include "browse/shell/pageswitch.h"
#include "core/catalogue/countries.h"
#include "browse/coins/ui/coingridpage.h"
#include "browse/finders/ui/findforms.h"
#include "browse/shell/ui/mainform.h"
#include "browse/finders/ui/trackform.h"
#include "browse/coins/ui/coineditorpanel.h"
#include "browse/series/ui/seriescommands.h"
#include "browse/seriespictures/ui/seriespicturepanel.h"
#include "browse/tree/ui/seriestreeview.h"
#include "pricing/pricelists/ui/pricegridview.h"

TFinderCommands::TFinderCommands(TMainForm &form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("FinderCommands"));
    Connect("Searchfortext1", &TFinderCommands::Searchfortext1Click);
    Connect("FindCatalog1", &TFinderCommands::FindCatalog1Click);
    Connect("Findcoinbyitemnumber1", &TFinderCommands::Findcoinbyitemnumber1Click);
    Connect("Searchtrack1", &TFinderCommands::Searchtrack1Click);
    Connect("Findnexttrackedcoin1", &TFinderCommands::Findnexttrackedcoin1Click);

    tMainState &s = form_.State;
    // Finds an action by object name; null when the window has none, and that command is then left
    // unconnected.
    const auto action = [&form](const char *name) { return form.findChild<QAction *>(QString::fromLatin1(name)); };
    if (QAction *a = action("Trackallcoinsinselectedseries1"))
        connect(a, &QAction::triggered, this, [&s] { SetTrackInSeries(s, s.SelectedTreeNode, true); });
    if (QAction *a = action("Untrackallcoinsinselectedseries1"))
        connect(a, &QAction::triggered, this, [&s] { SetTrackInSeries(s, s.SelectedTreeNode, false); });
    if (QAction *a = action("Trackthecoinsinthereportbin1"))
        connect(a, &QAction::triggered, this, [&s] { TrackBinCoinsInSeries(s, s.SelectedTreeNode); });
    // Reached by their keys only (Ctrl+P and Ctrl+N unless the stored
    // shortcuts say otherwise).
    for (const bool next : {false, true})
        if (QAction *a = action(next ? "NextItem1" : "PreviousItem1"))
            connect(a, &QAction::triggered, this, [this, next] { PreviousItem1Click(form_.State, next, form_.NavigationSteps); });

    // "Move tracked coins here" on the series menu of the tree.
    Movetracked1 = action("Movetracked1");
    // Left null, with nothing connected, when the window has no such action.
    if (Movetracked1)
        connect(Movetracked1, &QAction::triggered, this, [this] { Movetracked1Click(form_.State, form_.NavigationSteps); });

    // A collection read or cleared frees every entry: the open windows
    // forget what they found, and recount or rebuild when next used.
    QObject::connect(s.Events.get(), &tStateEvents::CoinsCleared, this, [this] { CoinsCleared(); });
}

// Each QPointer is null once its window has closed, so only open windows are told; the item window
// rereads its range whenever it is shown or activated.
void TFinderCommands::CoinsCleared()
{
    if (FindText)
        FindText->Forget();
    if (FindCatalog)
        FindCatalog->Forget();
    if (Track)
        Track->Forget();
}

// A missing action is skipped without notice.
void TFinderCommands::Connect(const char *name, void (TFinderCommands::*handler)())
{
    if (QAction *a = form_.findChild<QAction *>(QString::fromLatin1(name)))
        connect(a, &QAction::triggered, this, handler);
}

// The entry on the Coins grid's current row; a row of -1, or one past the end of CurrCoinList,
// gives null.
tCoinInfo *TFinderCommands::GridCoin() const
{
    const tMainState &s = form_.State;
    if (s.CoinGridRow < 0 || s.CoinGridRow >= static_cast<int>(s.CurrCoinList.size()))
        return nullptr;
    return s.CurrCoinList[static_cast<size_t>(s.CoinGridRow)];
}

void TFinderCommands::Show(QWidget *window, bool centreOverMain)
{
    // Centring is asked for by the text, item and track windows; the catalogue window is centred
    // on the screen once, when made.
    if (centreOverMain)
        CentreOver(window, &form_);
    window->show();
    window->raise();
    window->activateWindow();
}

void TFinderCommands::Searchfortext1Click()
{
    if (!FindText) {
        TMainForm &f = form_;
        // The environment is built anew for each search step; its lambdas hold the main form by
        // reference, and the window, a child of the form, is deleted before it.
        FindText = new TFindTextForm(f.State, form_.NavigationSteps, [&f] {
            tFindEnvironment env;
            env.FullPath = [&f](const QString &path, int country, bool obverse, bool paper) {
                return f.SeriesPicturePath(path, country, obverse, paper);
            };
            return env;
        }, &form_);
    }
    Show(FindText, true);
}

void TFinderCommands::FindCatalog1Click()
{
    // Remembered before Show, which decides whether FormActivate has to be called here.
    const bool created = !FindCatalog;
    if (created) {
        TMainForm &f = form_;
        FindCatalog = new TFindCatalogForm(f.State, form_.NavigationSteps,
                                           [&f](int country) { return GetCountryName(f.State, country); },
                                           &form_);
        CentreOnScreen(FindCatalog);
    }
    Show(FindCatalog, false);
    // A new window refreshes itself in its show event; a window that was already open may get no
    // show event, so its country list and grid are refreshed here.
    if (!created)
        FindCatalog->FormActivate();
}

void TFinderCommands::Findcoinbyitemnumber1Click()
{
    if (!FindItem)
        FindItem = new TFindItemForm(form_.State, form_.NavigationSteps, &LastFindItemNumber, &form_);
    Show(FindItem, true);
    // The range is read first, then the shown number is selected for typing over.
    FindItem->ShowRange();
    FindItem->ReadyForTyping();
}

void TFinderCommands::Searchtrack1Click()
{
    const bool created = !Track;
    if (created)
        Track = new TTrackForm(form_.State, &form_);
    Show(Track, true);
    if (!created)
        Track->FormActivate();
}

void TFinderCommands::Findnexttrackedcoin1Click()
{
    ::Findnexttrackedcoin1Click(form_.State, GridCoin(), form_.NavigationSteps);
}
