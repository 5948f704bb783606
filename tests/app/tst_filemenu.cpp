/*
 * Drives the running program through its File menu and checks what the window shows, which
 * settings are written and what lands on disk. tCollection starts the program, makes a new
 * collection and adds two entries to a priced series. tReadBack loads a written file into a
 * separate state with its own settings store. Visible refreshes the menu before asking whether a
 * command shows. Dialog answers and picked file names are queued on the fixture's Ui before the
 * Trigger that raises the dialog, and each program is opened before it is started.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QTabWidget>

#include "core/collection/coinentries.h"
#include "core/files/collectionfile.h"
#include "core/collection/collectionlifecycle.h"
#include "core/model/seriestree.h"
#include "browse/shell/pageswitch.h"
#include "pricing/valuation/forex.h"
#include "platform/settingsstore.h"
#include "pricing/pricelists/pricefile.h"
#include "support/programfixture.h"

// The File menu of the running program, from the menu item to what the
// window shows and what lands on disk, read back with the program's reader.
namespace {

// The first series of the new collection that has a price list: entries can
// be made there.
tnodeinfo *PricedSeries(tMainState &s)
{
    // Stays null when no leaf series has a price list; callers then see a null Series and stop.
    tnodeinfo *found = nullptr;
    ForEachNode(s.EntireCollection.get(), [&](tnodeinfo *n) {
        // The early return only leaves the lambda, so the found check is what stops a later match
        // from overwriting the first one; non-leaf nodes and the root are skipped.
        if (found || !n->ChildNodes.empty() || n == s.EntireCollection.get())
            return;
        for (const auto &p : s.PriceList)
            if (p->CoinType == n->CoinType) {
                found = n;
                return;
            }
    });
    return found;
}

void Select(tMainState &s, tnodeinfo *node)
{
    // The node is stored before the signal is emitted, so receivers of SeriesSelected read the new
    // selection.
    s.SelectedTreeNode = node;
    Q_EMIT s.Events->SeriesSelected();
}

// A started program with a new collection holding two entries of a priced
// series.
struct tCollection {
    tProgramFixture Program;
    tnodeinfo *Series = nullptr;

    // Triggers the same command the New test uses, so every test starts from a fresh collection.
    // If no priced series exists it returns early, leaving Series null, and each test's
    // QVERIFY(c.Series) stops there.
    tCollection()
    {
        Program.Open();
        Program.Start();
        Program.Trigger(QStringLiteral("MenuItem17"));
        Series = PricedSeries(Program.State());
        if (!Series)
            return;
        Select(Program.State(), Series);
        // Each entry's Notes is built from its year, giving "note 1901" and "note 1902", which is
        // the sorted TwoNotes list the tests compare against.
        for (int year : {1901, 1902}) {
            tCoinInfo *coin = NewCoinBtnClick(Program.State(), false);
            coin->Year = year;
            coin->Notes = QStringLiteral("note %1").arg(year);
            coin->Have = 1;
        }
    }
    // Joins the fixture's home folder and the name with '/', so all test files live under that
    // folder.
    QString Path(const QString &name) const { return Program.Home() + QLatin1Char('/') + name; }
    tMainState &State() { return Program.State(); }
    // Saves through the menu into name, answering the dialog.
    void SaveAs(const QString &name)
    {
        // The picked path is queued first so the save dialog that SaveCoinData1 raises takes it as
        // the answer.
        Program.Ui.pick({Path(name)});
        Program.Trigger(QStringLiteral("SaveCoinData1"));
    }
};

// The collection in a file, as the program's reader gives it back.
struct tReadBack {
    tMainState State;
    bool Loaded = false;
    explicit tReadBack(const QString &path)
    {
        // Reading a file as a collection enters it in the recent list; this
        // look at what was written reads with a settings store of its own.
        platform::SettingsStore &program = platform::settings();
        // The reader's recent-list entry goes into this in-memory store, so RecentFiles() checks
        // in the tests still see only what the program itself wrote.
        platform::MemorySettingsStore own;
        platform::setSettingsStore(&own);
        // The guard puts the program's store back when the constructor ends, even if the load
        // throws.
        const auto restore = qScopeGuard([&program] { platform::setSettingsStore(&program); });
        // Loaded is recorded but the tests only look at Notes, which is empty when nothing loaded.
        Loaded = LoadDataFromFile(State, path, false);
    }
    QStringList Notes() const
    {
        QStringList notes;
        for (const auto &c : State.CoinList)
            notes << c->Notes;
        // Sorting makes the comparison independent of the order entries come back in CoinList.
        notes.sort();
        return notes;
    }
};

// Already in sorted order, so it can be compared directly with Notes() output.
const QStringList TwoNotes{QStringLiteral("note 1901"), QStringLiteral("note 1902")};

bool Visible(tProgramFixture &program, const char *name)
{
    // The menu brings its Save commands up to date as it opens.
    Q_EMIT program.Form().FileMenu->aboutToShow();
    return program.Action(QString::fromLatin1(name))->isVisible();
}

} // namespace

class tst_FileMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveCloseAndStartWithTheFile()
    {
        tCollection c;
        QVERIFY(c.Series);
        const QString file = c.Path(QStringLiteral("Mine.OVD"));
        const int seriesNumber = c.Series->CoinType;
        c.SaveAs(QStringLiteral("Mine.OVD"));
        QCOMPARE(c.State().LastFileName, file);
        QCOMPARE(c.Program.Form().windowTitle(), QStringLiteral("Orvanta [Mine.OVD]"));
        QCOMPARE(RecentFiles().value(0), file);
        // The rotating backup name is derived for today's date, so the save is expected to have
        // written a dated backup beside the file.
        QVERIFY(QFile::exists(RotatingBackupName(c.State(), file, QDate::currentDate())));
        QCOMPARE(tReadBack(file).Notes(), TwoNotes);

        // Close must succeed, or the second start would run on top of the first window.
        QVERIFY(c.Program.Close());
        // Cleared so the later ShowWelcomeWindow check sees only calls made by the second start.
        c.Program.Calls.clear();
        // The file is passed as an argument at open, so the program starts with it instead of the
        // welcome window.
        c.Program.Open({file});
        c.Program.Start();
        const tMainState &s = c.State();
        QCOMPARE(s.LastFileName, file);
        QVERIFY(c.Program.Form().PageTabs->isEnabled());
        QCOMPARE(c.Program.Form().windowTitle(), QStringLiteral("Orvanta [Mine.OVD]"));
        QStringList notes;
        for (const auto &coin : s.CoinList) {
            notes << coin->Notes;
            // Each reloaded entry must still sit under a series with the same number it was saved
            // under.
            QCOMPARE(coin->Folder->CoinType, seriesNumber);
            QCOMPARE(coin->Notes, QStringLiteral("note %1").arg(coin->Year));
            QCOMPARE(coin->Have, 1);
        }
        notes.sort();
        QCOMPARE(notes, TwoNotes);
        QVERIFY(!c.Program.Calls.contains(QStringLiteral("ShowWelcomeWindow")));
    }

    void saveBackupWritesOnlyTheChosenFile()
    {
        tCollection c;
        QVERIFY(c.Series);
        c.SaveAs(QStringLiteral("Main.OVD"));
        const QString main = c.State().LastFileName;
        // Edited after the main save, so the backup and the main file can be told apart by this
        // note.
        c.State().CoinList.front()->Notes = QStringLiteral("changed");
        c.State().DataModified = true;

        c.Program.Ui.pick({c.Path(QStringLiteral("Copy.OVD"))});
        c.Program.Trigger(QStringLiteral("SaveBackup1"));
        QCOMPARE(c.Program.Ui.FileRequests.back().Title, QStringLiteral("Create an Orvanta backup file"));
        QCOMPARE(tReadBack(c.Path(QStringLiteral("Copy.OVD"))).Notes(),
                 (QStringList{QStringLiteral("changed"), QStringLiteral("note 1902")}));
        // The open file, its caption and the recent list stay; the collection
        // counts as saved.
        QCOMPARE(c.State().LastFileName, main);
        QCOMPARE(RecentFiles().value(0), main);
        // The backup clears DataModified even though the main file, as the last check shows, still
        // holds the old notes.
        QVERIFY(!c.State().DataModified);
        QCOMPARE(c.Program.Form().windowTitle(), QStringLiteral("Orvanta [Main.OVD]"));
        QCOMPARE(tReadBack(main).Notes(), TwoNotes);
    }

    void backupZipHoldsCollectionPricesAndReadMe()
    {
        tCollection c;
        QVERIFY(c.Series);
        c.SaveAs(QStringLiteral("Main.OVD"));
        const QString zip = c.Path(QStringLiteral("Bundle.ZIP"));
        c.Program.Ui.pick({zip});
        c.Program.Trigger(QStringLiteral("CreateBackupZip1"));
        QCOMPARE(c.Program.Ui.FileRequests.back().Title, QStringLiteral("Create a backup bundle"));

        QProcess list;
        // The external unzip lists only entry names, one per line; empty lines are dropped.
        list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
        QVERIFY(list.waitForFinished());
        const QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(names.contains(QStringLiteral("Orvanta Collection.OVD")), qPrintable(names.join(QLatin1Char(','))));
        QVERIFY(names.contains(QStringLiteral("ReadMe.txt")));
        // Either separator is accepted for the price list path inside the bundle.
        QVERIFY(names.contains(QStringLiteral("Prices\\United States.OVP")) ||
                names.contains(QStringLiteral("Prices/United States.OVP")));

        QProcess extract;
        // unzip -p writes the entry to standard output; it is copied to a file so the program's
        // own reader can check it.
        extract.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, QStringLiteral("Orvanta Collection.OVD")});
        QVERIFY(extract.waitForFinished());
        const QString copy = c.Path(QStringLiteral("FromBundle.OVD"));
        QFile out(copy);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(extract.readAllStandardOutput());
        out.close();
        QCOMPARE(tReadBack(copy).Notes(), TwoNotes);
    }

    void newAsksThenReplacesTheCollection_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        // Discard must replace the unsaved collection; Cancel must leave it and the page
        // untouched.
        QTest::newRow("discard") << QStringLiteral("Discard") << true;
        QTest::newRow("cancel") << QStringLiteral("Cancel") << false;
    }
    void newAsksThenReplacesTheCollection()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        tCollection c;
        QVERIFY(c.Series);
        QVERIFY(c.State().DataModified);
        TMainForm &form = c.Program.Form();
        // Starting on the Coins page lets the test see whether New switches to the Series page.
        form.PageTabs->setCurrentIndex(PageCoins);

        // The busy indicator shows while the new collection is made.
        // Recorded after the window's own receiver has shown or hidden it.
        QList<bool> busyShown;
        // The lambda is connected after the window's receiver, so Qt calls it second and it
        // records the visibility the window has just set. An expected {true, false} means shown,
        // then hidden.
        QObject recording;
        QObject::connect(c.State().Events.get(), &tStateEvents::ShowBusy, &recording,
                         [&] { busyShown << form.BusyIndicator->isVisible(); });
        // Queued before the Trigger so the unsaved-changes question gets this answer.
        c.Program.Ui.answer(answer);
        c.Program.Trigger(QStringLiteral("MenuItem17"));
        QCOMPARE(c.Program.Ui.Texts().back(),
                 QStringLiteral("Your changes have not been saved.\rDo you want to save your changes before continuing?"));
        if (!replaced) {
            QCOMPARE(c.State().CoinList.size(), size_t(2));
            QVERIFY(busyShown.isEmpty());
            QCOMPARE(form.PageTabs->currentIndex(), int(PageCoins));
            return;
        }
        QVERIFY(c.State().CoinList.empty());
        QVERIFY(!c.State().DataModified);
        QCOMPARE(c.State().SelectedTreeNode, c.State().EntireCollection.get());
        QCOMPARE(form.windowTitle(), QStringLiteral("Orvanta [New File]"));
        QCOMPARE(form.StatusLabel->text(), QStringLiteral("Your new collection is ready."));
        QCOMPARE(form.PageTabs->currentIndex(), int(PageSeries));
        QCOMPARE(busyShown, (QList<bool>{true, false}));
        QVERIFY(!form.BusyIndicator->isVisible());
    }

    void saveAllChangesWritesPricesAndCollection_data()
    {
        QTest::addColumn<bool>("savedBefore");
        QTest::newRow("collection with a file") << true;
        QTest::newRow("collection never saved asks for a name") << false;
    }
    void saveAllChangesWritesPricesAndCollection()
    {
        QFETCH(bool, savedBefore);
        tCollection c;
        QVERIFY(c.Series);
        tMainState &s = c.State();
        if (savedBefore)
            c.SaveAs(QStringLiteral("All.OVD"));
        // Counting the file dialogs before Save All means only its own request is measured: none
        // when a file name is known, one when the collection was never saved.
        const int requests = static_cast<int>(c.Program.Ui.FileRequests.size());
        s.CoinList.front()->Notes = QStringLiteral("edited");
        s.DataModified = true;
        // A price edited on the Pricing page.
        tPriceInfo *price = s.CurrPriceList.front();
        // Sets one slot of the first current price entry; the same slot and value are searched for
        // in the written price file below.
        price->Value[20] = 777 * MoneyScale;
        s.PricesModified = true;
        s.PricesModifiedArray[0] = true;
        QVERIFY(Visible(c.Program, "SaveAllChanges1"));
        QVERIFY(Visible(c.Program, "SavePriceData1"));

        // Only the never-saved case raises a file dialog, so only then is a name queued.
        if (!savedBefore)
            c.Program.Ui.pick({c.Path(QStringLiteral("All.OVD"))});
        c.Program.Trigger(QStringLiteral("SaveAllChanges1"));
        QCOMPARE(static_cast<int>(c.Program.Ui.FileRequests.size()), requests + (savedBefore ? 0 : 1));
        QCOMPARE(tReadBack(c.Path(QStringLiteral("All.OVD"))).Notes(),
                 (QStringList{QStringLiteral("edited"), QStringLiteral("note 1902")}));
        QVERIFY(!s.DataModified);
        QVERIFY(!s.PricesModified);

        QFile f(PriceFilePath(s, QStringLiteral("United States")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const tPriceFile file = ReadPriceFile(f.readAll());
        bool found = false;
        // The written entry is matched on series number, year and the edited slot, so any entry
        // order in the file is accepted.
        for (const auto &e : file.Entries)
            found = found || (e->CoinType == price->CoinType && e->Year == price->Year &&
                              e->Value[20] == 777 * MoneyScale);
        QVERIFY(found);
        // After the save both save commands hide, while the plain collection save stays visible.
        QVERIFY(!Visible(c.Program, "SavePriceData1"));
        QVERIFY(!Visible(c.Program, "SaveAllChanges1"));
        QVERIFY(Visible(c.Program, "SaveCoinData1"));
    }

    void savePriceDataWritesAConvertedList()
    {
        tCollection c;
        QVERIFY(c.Series);
        tMainState &s = c.State();
        QVERIFY(!Visible(c.Program, "SavePriceData1"));
        // Another currency: the lists are converted, the status line and the
        // currency label say so, and the Save command appears.
        int euro = -1;
        // When codes repeat, the last index with code EUR is kept.
        for (int i = 0; i < static_cast<int>(s.ForexList.size()); ++i)
            if (s.ForexList[static_cast<size_t>(i)]->Code == QLatin1String("EUR"))
                euro = i;
        QVERIFY(euro >= 0);
        s.ActiveForexIndex = euro;
        // Conversion returns the status text, which the status line must show unchanged.
        const QString status = ConvertPriceListCurrency(s);
        QVERIFY(status.contains(QStringLiteral("just converted to")));
        TMainForm &form = c.Program.Form();
        QCOMPARE(form.StatusLabel->text(), status);
        QCOMPARE(form.ForexLabel->text(), s.ForexList[static_cast<size_t>(euro)]->Description);
        QVERIFY(Visible(c.Program, "SavePriceData1"));

        c.Program.Trigger(QStringLiteral("SavePriceData1"));
        // Saving clears the converted flag, and the file's header records the new currency by its
        // index in ForexList.
        QVERIFY(!s.PricesConverted);
        QFile f(PriceFilePath(s, QStringLiteral("United States")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(ReadPriceFile(f.readAll()).Header.Currency, euro);
        QVERIFY(!Visible(c.Program, "SavePriceData1"));
    }

    void exitAsksThenCloses_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("cancel keeps the window") << QStringLiteral("Cancel") << false;
        QTest::newRow("discard closes") << QStringLiteral("Discard") << true;
    }
    void exitAsksThenCloses()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        tCollection c;
        QVERIFY(c.Series);
        c.Program.Ui.answer(answer);
        c.Program.Trigger(QStringLiteral("Exit1"));
        // Only the start of the question is compared, so the rest of its wording may change.
        QVERIFY(c.Program.Ui.Texts().back().startsWith(QStringLiteral("Your collection changes have not been saved.")));
        QCOMPARE(c.Program.Form().isVisible(), !closed);
        // The settings are written as the window closes.
        QCOMPARE(c.Program.Settings.read(QStringLiteral("Auto Bin")).has_value(), closed);
    }

    void incrementalFieldContinuesAfterALoad()
    {
        tCollection c;
        QVERIFY(c.Series);
        tMainState &s = c.State();
        auto field = std::make_unique<tUDFfield>();
        field->FieldType = UDFNumber;
        // BitByte 1 marks the field as defaulting to an incremental value.
        field->BitByte = 1;  // "Default to incremental value"
        field->FieldLabel = QStringLiteral("Lot");
        s.UDFlist.push_back(std::move(field));
        s.CoinList[0]->UDFstring = QStringLiteral("41");
        // The values are out of order, so the next number must follow the highest stored value and
        // not the last entry or the entry count.
        s.CoinList[1]->UDFstring = QStringLiteral("7");
        c.SaveAs(QStringLiteral("Lots.OVD"));

        // Reopening with the saved file makes the new entry's number come from loaded data rather
        // than from the values set in memory.
        c.Program.Open({c.Path(QStringLiteral("Lots.OVD"))});
        c.Program.Start();
        tMainState &again = c.State();
        tnodeinfo *series = PricedSeries(again);
        Select(again, series);
        tCoinInfo *coin = NewCoinBtnClick(again, false);
        // The highest loaded value is 41, so the new entry gets 41 + 1 = 42.
        QCOMPARE(coin->UDFstring, QStringLiteral("42"));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_FileMenu)
#include "tst_filemenu.moc"
