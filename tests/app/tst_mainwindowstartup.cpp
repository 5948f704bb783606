/*
 * Runs the main window against a fresh temporary home folder, with the real loaders and hooks in
 * place. Before each test, init points ORVANTA_HOME at a new QTemporaryDir, installs an in-memory
 * settings store and a scripted user interface, and turns the tips off. After each test, cleanup
 * removes both hooks. Each test builds a TMainForm whose only recorded step is the welcome window.
 * Where a test needs a second start, the first form lives in an inner scope, so it is destroyed
 * and has written its files and settings before the second form reads them.
 */
#include <QtTest>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QMenu>

#include "core/files/collectionfile.h"
#include "core/catalogue/countries.h"
#include "core/program/log.h"
#include "core/program/settings.h"
#include "browse/shell/pageswitch.h"
#include "browse/coins/ui/coingridpage.h"
#include "browse/coins/ui/coingridview.h"
#include "browse/shell/ui/mainform.h"
#include "platform/settingsstore.h"
#include "pricing/valuation/forex.h"
#include "pricing/pricelists/pricefile.h"
#include "pricing/valuation/valuation.h"
#include "support/pricefixtures.h"
#include "support/scriptedui.h"

// The main window started against a fresh home folder, with the real
// loaders and hooks in place: what a user sees on the first start, after
// opening a collection from the command line, and after a restart.
namespace {

// Both timings are 3600 * 1000 = 3,600,000, so no startup step runs on its own during a test. The
// command-line test calls StartupTimerTimeout itself rather than waiting for it.
const tMainFormTimings Still{3600 * 1000, 3600 * 1000};

// The modal welcome window is the only step left to record (the tips are
// turned off in the settings).
tUpperPageSlots QuietSeams(QStringList *calls)
{
    tUpperPageSlots upper;
    // The lambda holds the raw list pointer, so the list must outlive every form built from these
    // slots; the test's calls_ member does.
    upper.ShowWelcomeWindow = [calls] {
        *calls << QStringLiteral("ShowWelcomeWindow");
        return true;
    };
    return upper;
}

constexpr int Canada = 31;
constexpr int Loonie = 31050;
constexpr int GradeSlot = 20;
// The value is 123456 hundredths. The command-line test strips a grid cell to its digits and looks
// for "123456", whatever separators or currency sign the cell shows.
constexpr Money LoonieValue = 123456 * (MoneyScale / 100);  // 1,234.56

// A price list for Canada holding the loonie of 1987 to 1999, each valued at
// LoonieValue in GradeSlot: enough entries for the file to be worth reading.
void WriteCanadaPrices(const tMainState &s)
{
    // The entries are owned here and handed to WritePriceFile as raw pointers, so they stay alive
    // until the file bytes are built.
    std::vector<std::unique_ptr<tPriceInfo>> owned;
    std::vector<tPriceInfo *> entries;
    // Thirteen years, 1987 through 1999. The reload test counts 13 entries in PriceList after
    // loading this file.
    for (int year = 1987; year <= 1999; ++year) {
        auto e = std::make_unique<tPriceInfo>();
        e->CoinType = Loonie;
        e->Year = year;
        e->Value[GradeSlot] = LoonieValue;
        entries.push_back(e.get());
        owned.push_back(std::move(e));
    }
    const QByteArray data = WritePriceFile(UsdForexIndex, Canada, 46000, entries);
    // Fails the test if the file would be too small to count as a price file.
    QVERIFY(data.size() > MinPriceFileSize);
    QVERIFY(QDir().mkpath(s.PricesRedirect));
    // The QFile is closed, and its data flushed, when it goes out of scope at the end of the
    // function.
    QFile f(PriceFilePath(s, QStringLiteral("Canada")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Keeps only the digit characters: "1,234.56" gives "123456", and an empty string or one without
// digits gives an empty string.
QString Digits(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

class tst_MainWindowStartup : public QObject {
    Q_OBJECT
private:
    // Replaced in every init, so the previous temporary folder is destroyed and each test starts
    // with an empty home.
    std::unique_ptr<QTemporaryDir> home_;
    platform::MemorySettingsStore settings_;
    // A prompt that has no script is answered with its first button.
    tScriptedUi ui_{tScriptedUi::tUnscripted::FirstButton};
    QStringList calls_;

private Q_SLOTS:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        // Set before any form is built, so every path the form derives falls inside this test's
        // temporary folder.
        qputenv("ORVANTA_HOME", home_->path().toUtf8());
        platform::setSettingsStore(&settings_);
        platform::setUserInterface(&ui_);
        // The store is cleared after it is installed, then "Show Tips" is set to 0, so the welcome
        // window is the only step QuietSeams records.
        settings_.clear();
        settings_.write(QStringLiteral("Show Tips"), platform::SettingValue::integer(0));
        calls_.clear();
    }
    void cleanup()
    {
        // Uninstalls both hooks, so no later code reaches this object's store or scripted UI.
        platform::setUserInterface(nullptr);
        platform::setSettingsStore(nullptr);
    }

    void firstStartInstallsSampleCatalogue()
    {
        TMainForm form(QuietSeams(&calls_), Still);
        const tMainState &s = form.State;
        // A first start must have placed at least one *.OVCD file in the countries folder.
        QVERIFY(!QDir(s.CountriesRedirect).entryList({QStringLiteral("*.OVCD")}, QDir::Files).isEmpty());
        QStringList names;
        for (const auto &c : s.CountryList)
            names << c->Name;
        // On failure, prints every country name that was loaded.
        QVERIFY2(names.contains(QStringLiteral("Canada")), qPrintable(names.join(QLatin1Char(','))));
        QVERIFY(names.contains(QStringLiteral("United States")));
        // The currency table is built and the metals named, so the first
        // collection can be valued.
        QVERIFY(!s.ForexList.empty());
        QCOMPARE(s.MetalArray.size() > 0, true);
    }

    void commandLineCollectionShowsValuedCoins()
    {
        QString fileName;
        {
            // This form is destroyed at the closing brace, before the second form starts, so the
            // second form only sees what was saved to disk.
            TMainForm first(QuietSeams(&calls_), Still);
            tMainState &s = first.State;
            WriteCanadaPrices(s);
            tnodeinfo *country = AddFixtureCountry(s, Canada, QStringLiteral("Canada"), {Loonie});
            country->Country = Canada;
            // The country node and its first series both carry Canada, so valuing the coin reads
            // the Canada price file written above.
            country->ChildNodes.front()->Country = Canada;
            auto coin = std::make_unique<tCoinInfo>();
            coin->CoinType = Loonie;
            coin->Folder = country->ChildNodes.front().get();
            coin->Year = 1990;
            coin->Grade = GradeSlot;
            coin->Have = 1;
            s.CoinList.push_back(std::move(coin));
            fileName = home_->filePath(QStringLiteral("Loonies.OVD"));
            SaveCollectionFile(s, fileName);
        }

        TMainForm form(QuietSeams(&calls_), Still);
        form.CommandLine = {fileName};
        // Runs the startup step directly, since Still keeps it from firing on its own. With a file
        // on the command line, the collection is opened and the welcome window is skipped.
        form.StartupTimerTimeout();
        QVERIFY(!calls_.contains(QStringLiteral("ShowWelcomeWindow")));
        QCOMPARE(form.State.LastFileName, fileName);
        QVERIFY(form.PageTabs->isEnabled());
        QCOMPARE(form.State.CoinList.size(), size_t(1));

        tnodeinfo *series = nullptr;
        // Walks the whole tree. If several nodes match, the last one visited is kept.
        ForEachNode(form.State.EntireCollection.get(), [&](tnodeinfo *n) {
            if (n->CoinType == Loonie)
                series = n;
        });
        QVERIFY(series);
        form.State.SelectedTreeNode = series;
        // Selecting the series and emitting the signal fills the coin grid that the checks below
        // read.
        Q_EMIT form.State.Events->SeriesSelected();

        QAbstractItemModel *model = form.CoinGridPage->CoinGrid->model();
        QCOMPARE(model->rowCount(), 1);
        QStringList cells;
        for (int col = 0; col < model->columnCount(); ++col)
            cells << model->index(0, col).data().toString();
        bool valued = false;
        // The test passes if any cell's digits equal 123456, whichever column holds the value.
        for (const QString &cell : cells)
            valued = valued || Digits(cell) == QStringLiteral("123456");
        QVERIFY2(valued, qPrintable(cells.join(QStringLiteral(" | "))));
    }

    void reloadedCountryPricesLeaveNoLinkToOldEntries()
    {
        QString fileName;
        TMainForm form(QuietSeams(&calls_), Still);
        tMainState &s = form.State;
        WriteCanadaPrices(s);
        tnodeinfo *country = AddFixtureCountry(s, Canada, QStringLiteral("Canada"), {Loonie});
        country->Country = Canada;
        tnodeinfo *series = country->ChildNodes.front().get();
        series->Country = Canada;
        Q_EMIT s.Events->ReloadPriceLists();
        // All 13 entries of the Canada file are loaded.
        QCOMPARE(s.PriceList.size(), size_t(13));

        auto coin = std::make_unique<tCoinInfo>();
        coin->CoinType = Loonie;
        coin->Folder = series;
        coin->Year = 1990;
        coin->Grade = GradeSlot;
        tCoinInfo *raw = coin.get();
        s.CoinList.push_back(std::move(coin));
        Money value = 0;
        // Finds the price entry for the coin's type, year and grade, and writes its value into
        // value.
        tPriceInfo *old = ::GetCoinValue(s, *raw, value, false, false);
        QVERIFY(old);
        QCOMPARE(value, LoonieValue);
        // The old entry is now referenced from three places: the coin, the current price list and
        // the report list. Reloading must leave none of them pointing at a discarded entry.
        raw->PriceInfo = old;
        s.CurrPriceList = {old};
        s.ReportListPrices = {old};

        Q_EMIT s.Events->ReloadCountryPrices(Canada);
        QCOMPARE(s.PriceList.size(), size_t(13));
        // Compares addresses only, checking that a pointer refers to an entry now owned by
        // PriceList.
        auto live = [&](const tPriceInfo *p) {
            return std::any_of(s.PriceList.begin(), s.PriceList.end(), [p](const auto &e) { return e.get() == p; });
        };
        // A null PriceInfo passes too, as long as no stale pointer is kept.
        QVERIFY(!raw->PriceInfo || live(raw->PriceInfo));
        for (const tPriceInfo *p : s.CurrPriceList)
            QVERIFY(live(p));
        for (const tPriceInfo *p : s.ReportListPrices)
            QVERIFY(live(p));
        // The coin can still be valued from the reloaded entries, at the same amount.
        QVERIFY(::GetCoinValue(s, *raw, value, false, false));
        QCOMPARE(value, LoonieValue);
    }

    void settingsWrittenAtCloseAreReadAtNextStart()
    {
        tWindowPlacement closedAt;
        {
            TMainForm form(QuietSeams(&calls_), Still);
            // These three values, and the window bounds, are changed so the next start can be
            // checked against them.
            form.State.ViewNeed = false;
            form.State.AutoSave = false;
            form.State.ActiveForexIndex = 2;
            // The window is shown before it is moved, so geometry() reports a real position and
            // size.
            form.show();
            form.move(20, 30);
            const QRect g = form.geometry();
            closedAt = {g.x(), g.y(), g.width(), g.height(), false};
            // Closing the window writes the settings that the second form reads.
            QVERIFY(form.close());
        }
        TMainForm form(QuietSeams(&calls_), Still);
        QVERIFY(!form.State.ViewNeed);
        // ViewHave was not changed, so it keeps its default value.
        QVERIFY(form.State.ViewHave);
        QVERIFY(!form.State.AutoSave);
        QCOMPARE(form.State.ActiveForexIndex, 2);
        // The bounds at close, fitted to the screen as every start fits them.
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(form.State.MainWindowPlacement, PlaceMainWindow(closedAt, screen));
        // The restored placement differs from what a first start computes from empty bounds.
        QVERIFY(form.State.MainWindowPlacement != PlaceMainWindow({}, screen));  // not a first start
    }
};

QTEST_MAIN(tst_MainWindowStartup)
#include "tst_mainwindowstartup.moc"
