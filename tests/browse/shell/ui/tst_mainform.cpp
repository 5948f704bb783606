/*
 * Drives the main window, TMainForm, through Qt Test: the start-up order and the state it leaves,
 * opening a collection from the command line, page and side-page changes, layout after resizing,
 * keyboard moves in the series tree, the date popup, report item painting and the maintainer-only
 * clipboard actions. Each test builds its own window, often through MakeFixture, with timings that
 * keep the window's timers quiet, so the deferred start-up runs only when a test calls
 * StartupTimerTimeout or gives the start-up timer a zero delay. The upper pages' slots append
 * their names to calls_, and the scripted interface records every message box in ui_, so tests
 * read the order of events from those lists. initTestCase installs the scripted interface and an
 * in-memory settings store for the whole run, and init resets the lists, the log and the settings
 * before each test.
 */
#include <QtTest>

#include "browse/tree/ui/seriestreeview.h"

#include "support/scriptedui.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QClipboard>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/model/dates.h"
#include "core/model/helpers.h"
#include "core/program/settings.h"
#include "browse/coins/ui/coineditorpanel.h"
#include "browse/series/ui/seriescommands.h"
#include "browse/seriespictures/seriespictures.h"
#include "browse/tips/ui/tipform.h"
#include "browse/tree/treeview.h"
#include "platform/settingsstore.h"
#include "pricing/pricetools/ui/pastepriceform.h"
#include "pricing/statistics/statistics.h"
#include "pricing/statistics/ui/statspanel.h"
#include "support/collectionfixture.h"
#include "core/program/log.h"
#include "core/program/startup.h"
#include "browse/shell/mainlayout.h"
#include "browse/shell/pageswitch.h"
#include "browse/shell/ui/mainform.h"
#include "browse/shell/ui/mainwidgets.h"
#include "browse/shell/ui/titleform.h"
#include "platform/uiservices.h"

namespace {

// Timers that never fire on their own during a test.
const tMainFormTimings Still{3600 * 1000, 3600 * 1000};

// Adds a coin entry for the given tree node to both lists and returns it. CoinList owns the entry
// through a unique_ptr, and CurrCoinList keeps a raw pointer to the same object. The pointer stays
// valid when CoinList grows, because the vector moves only the unique_ptr and not the heap object
// it points to.
tCoinInfo *AddCoin(tMainState &s, tnodeinfo *node, int year, const char *mint)
{
    auto c = std::make_unique<tCoinInfo>();
    // The coin takes the node's CoinType, so the entry belongs to that series. For example, a coin
    // added to the fixture's series carries the same number as the series node.
    c->CoinType = node->CoinType;
    c->Folder = node;
    c->Year = year;
    c->Mint = QString::fromLatin1(mint);
    // Takes the raw pointer before the move, because after the move `c` is empty.
    tCoinInfo *raw = c.get();
    s.CoinList.push_back(std::move(c));
    s.CurrCoinList.push_back(raw);
    return raw;
}

// Adds a price row for a coin type, year and mint to the owning PriceList and to the CurrPriceList
// view, following the same ownership rule as AddCoin. Tests pass the mint as given, so a
// lower-case mint such as "d" stays lower-case.
tPriceInfo *AddPrice(tMainState &s, int coinType, int year, const char *mint)
{
    auto p = std::make_unique<tPriceInfo>();
    p->CoinType = coinType;
    p->Year = year;
    p->Mint = QString::fromLatin1(mint);
    tPriceInfo *raw = p.get();
    s.PriceList.push_back(std::move(p));
    s.CurrPriceList.push_back(raw);
    return raw;
}

// Delivers queued work several times over, so that events posted while earlier events were handled
// also arrive before a test checks the layout.
void Settle()
{
    // Five rounds: each round first sends the posted events, then processes whatever those
    // handlers queued. A chain of re-layouts up to five steps deep therefore finishes before the
    // caller checks any geometry.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

// Each private slot below is one test case. QTEST_MAIN runs them in order, with init before each
// one, so the members here carry over between tests only through what init leaves in place.
class tst_MainForm : public QObject {
    Q_OBJECT
private:
    // A temporary home folder for the whole run. initTestCase points the program's home variable
    // at it, so the folders created by start-up, and the files a test writes there, live only
    // under this directory.
    QTemporaryDir home_;
    // The names recorded by the upper-page slots, in call order. init clears the list, and some
    // tests clear it again just before the step they measure.
    QStringList calls_;
    // Answers each message box that no test scripted with its first button, and records the
    // message text and buttons in Messages for the checks.
    tScriptedUi ui_{tScriptedUi::tUnscripted::FirstButton};
    // A settings store kept in memory. init clears it, so each test starts from the defaults and
    // then writes only the stored values it needs.
    platform::MemorySettingsStore settings_;

    // The window's slots into the pages above it (not part of this
    // library) record their names; the welcome window chooses a collection.
    tUpperPageSlots UpperPages()
    {
        // Builds the slots the window calls into for the pages above it. The macro gives each of
        // the five refresh and load slots a lambda that accepts any arguments and records only its
        // own name.
        tUpperPageSlots s;
#define RECORD(name) s.name = [this](auto &&...) { calls_ << QStringLiteral(#name); };
        RECORD(LoadEbooks) RECORD(ShowBinCount) RECORD(BookListBoxChange) RECORD(BuildCollectionChart)
        RECORD(ShowReportDescription)
#undef RECORD
        s.ShowWelcomeWindow = [this] {
            calls_ << QStringLiteral("ShowWelcomeWindow");
            return true;
        };
        return s;
    }

    // The start-up tip, when one is shown.
    static TTipForm *Tip(const TMainForm &form) { return form.findChild<TTipForm *>(); }

    // A window with a selected series "United States" holding three coins.
    struct Fixture {
        // The window, owned here so that it is destroyed when the fixture goes out of scope at the
        // end of the test.
        std::unique_ptr<TMainForm> Form;
        // A top-level series under the entire collection. It holds three coins and starts as the
        // selected node.
        tnodeinfo *Series = nullptr;
        // A second top-level node with the paper-money shape, which tests select to switch the
        // window to the paper layout.
        tnodeinfo *Notes = nullptr;
    };
    // Builds a window with no deferred start-up, two nodes under the root, and three coins in the
    // order 1921 D, 1922 S, 1923 P.
    Fixture MakeFixture()
    {
        Fixture f;
        f.Form = std::make_unique<TMainForm>(UpperPages(), Still);
        tMainState &s = f.Form->State;
        f.Series = AddChildNode(s.EntireCollection.get(), 352001);
        f.Series->NodeName = QStringLiteral("United States");
        f.Notes = AddChildNode(s.EntireCollection.get(), 353001);
        f.Notes->NodeName = QStringLiteral("Banknotes");
        f.Notes->CoinShape = PaperMoneyShape;
        // Selects the series before any page is entered, so page refreshes work on its three
        // coins.
        s.SelectedTreeNode = f.Series;
        AddCoin(s, f.Series, 1921, "D");
        AddCoin(s, f.Series, 1922, "S");
        AddCoin(s, f.Series, 1923, "P");
        // A freshly built window keeps PageTabs disabled (see
        // startUpPutsTheWindowInItsStartState). Enabling the tabs lets the tests switch pages
        // without running the start-up.
        f.Form->PageTabs->setEnabled(true);
        return f;
    }

private Q_SLOTS:
    // Runs once before all tests.
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // Set before any window is built, so every path the program derives from its home, such as
        // Documents and .local/share, resolves inside home_.
        qputenv("ORVANTA_HOME", home_.path().toUtf8());
        platform::setUserInterface(&ui_);
        platform::setSettingsStore(&settings_);
    }
    // Removes the scripted interface and the memory store once the run ends, so that nothing
    // global points at members of this object after it is destroyed.
    void cleanupTestCase()
    {
        platform::setUserInterface(nullptr);
        platform::setSettingsStore(nullptr);
    }
    // Runs before every test. Without this reset, log lines, recorded calls, messages and stored
    // settings from one test would leak into the next one's checks.
    void init()
    {
        calls_.clear();
        ui_.Messages.clear();
        // Start with log mode off and an empty log. startUpRunsInOrderInLogMode turns logging on
        // through the environment when it builds its window.
        LogMode = false;
        LogList.clear();
        qunsetenv("ORVANTA_LOG");
        // No tip window unless a test asks for one.
        settings_.clear();
        // The tip window would otherwise appear after each deferred start-up and show up as a
        // child in later checks, so it stays off unless a test writes true.
        WriteRegBool(RegName::ShowTips, false);
    }

    // Runs the whole start-up in log mode and compares the full log with the expected order of
    // steps, including the slots of the upper pages in between. It then checks what each of the
    // window's own steps left behind.
    void startUpRunsInOrderInLogMode()
    {
        // A folder with one read-only file, so one check succeeds.
        const QString prices = home_.filePath(QStringLiteral("Documents/Orvanta/Prices/"));
        QVERIFY(QDir().mkpath(prices));
        QFile f(prices + QStringLiteral("US.OVP"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The prices folder holds one file that is readable only by its owner. Its check is
        // therefore the one that succeeds, with 1 of 1 files read-only in the expected log.
        QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner);
        QFile redirect(home_.filePath(QStringLiteral(".local/share/Orvanta/Other/Redirect.ini")));
        QVERIFY(QDir().mkpath(QFileInfo(redirect).path()));
        QVERIFY(redirect.open(QIODevice::WriteOnly));
        // The redirect file sends the Prices folder to the folder made above. The C++ literal
        // "\\\\" writes two backslash characters after the path.
        redirect.write("[Directories]\nPrices=" + prices.toUtf8() + "\\\\\n");
        redirect.close();

        // The stored settings the start applies; the tips are wanted.
        WriteRegBool(RegName::ShowNeed, false);
        // Tips are wanted here, so the tip must appear after the welcome window.
        WriteRegBool(RegName::ShowTips, true);

        // The steps of the pages above the window leave a mark in the log,
        // and the window's own steps log their progress, so the log shows
        // the order; what each step leaves is checked after it.
        auto mark = [](const char *name) {
            // Returns a slot body that writes "> name" into the log. This puts the upper pages'
            // calls in order with the window's own log lines.
            return [name] { LogEntry(QStringLiteral("> ") + QString::fromLatin1(name)); };
        };
        // Only three slots are set. The other slots of tUpperPageSlots stay empty for this window.
        tUpperPageSlots upper;
        upper.LoadEbooks = mark("LoadEbooks");
        upper.ShowBinCount = mark("ShowBinCount");
        // Besides its mark, the welcome slot writes an extra log line if the tip already exists at
        // that moment. That extra line would break the comparison with the expected log.
        upper.ShowWelcomeWindow = [m = mark("ShowWelcomeWindow")] {
            m();
            // The tip follows the welcome window.
            if (MainForm && Tip(*MainForm))
                LogEntry(QStringLiteral("tip shown too early"));
            return true;
        };

        // The environment variable is read while the window is built. Unsetting it straight after
        // the constructor keeps it out of later tests, even if a check below fails and returns
        // early.
        qputenv("ORVANTA_LOG", "1");
        TMainForm form(upper, Still);
        qunsetenv("ORVANTA_LOG");
        // With no command-line arguments, start-up opens no collection and shows the welcome
        // window instead.
        form.CommandLine.clear();
        // Calls the start-up step directly, because the Still timings keep the start-up timer from
        // ever firing.
        form.StartupTimerTimeout();
        // The log lines without their time stamps, so they can be compared with fixed text.
        const QStringList log = LogLinesWithoutTime();

        // The result line for a folder that has no files: for example, "Backups" plus this text.
        // Only Prices and Other hold files here.
        const QString failed = QStringLiteral(" R/W test: Failed (0 of 0 files are read-only)");
        const QString installed = QStringLiteral("Installed ") + home_.filePath(QStringLiteral(".local/share/Orvanta/"));
        // Other holds only Redirect.ini, which is writable, so its line reads 0 of 1 read-only and
        // still counts as success.
        const QStringList expected{
            "MainForm.Init",
            "Variable.Init",
            ">>>>> Load Redirections Section <<<<<",
            "Find default directories <Done>",
            "Prices redirected to " + prices,
            ">>>>> Test directories Section <<<<<",
            "Folder Images" + failed,
            "eBooks" + failed,
            "Prices R/W test: Success (1 of 1 files are read-only)",
            "Countries" + failed,
            "Backups" + failed,
            "Reports" + failed,
            "Other R/W test: Success (0 of 1 files are read-only)",  // Redirect.ini
            "Downloads" + failed,
            "Redirect.ini loaded",
            "Load.FormState <Done>",
            installed + "Countries/Australia.OVCD",
            installed + "Countries/Canada.OVCD",
            installed + "Countries/Japan.OVCD",
            installed + "Countries/United Kingdom.OVCD",
            installed + "Countries/United States Paper Money.OVCD",
            installed + "Countries/United States.OVCD",
            installed + "Other/Spot prices",
            installed + "Other/Countries.Data",
            "Sample catalogue installed",
            "Load Countries.init <Done>",
            "Process Spot Prices <Done>",
            "NodePorts.Init <Done>",
            "> LoadEbooks",
            "eLibrary.Init",
            "> ShowBinCount",
            "Init.Complete",
            "Timer1.Init",
            "> ShowWelcomeWindow",
            "Timer1.Complete",
        };
        // Prints the actual log on a mismatch, since QCOMPARE of two long string lists does not
        // show the whole difference.
        if (log != expected)
            qWarning().noquote() << log.join(QStringLiteral("\n"));
        QCOMPARE(log, expected);
        // The environment variable put the window in log mode during construction.
        QVERIFY(LogMode);

        // What each of the window's own steps left behind.
        QVERIFY(form.SeriesCommands->ThemePanel);                    // the theme rows
        // The metals, currencies, countries and price dates below come from the sample catalogue
        // that start-up installed into the temporary home.
        QVERIFY(!form.State.MetalArray.empty());                     // the metals named
        QVERIFY(!form.State.ViewNeed && form.State.ViewHave);       // the stored settings applied
        QVERIFY(!form.ViewNeedCheckBox->isChecked());
        QVERIFY(!form.State.CountryList.empty());                    // the countries listed
        QVERIFY(!form.State.ForexList.empty());                      // the currencies
        QVERIFY(std::any_of(form.State.PricesDatesArray.begin(), form.State.PricesDatesArray.end(),
                            [](int32_t day) { return day != 0; }));  // the sample's price dates
        // At least one row port exists, which shows the tree was laid out during start-up.
        QVERIFY(static_cast<int>(form.SeriesTree->Tree().NodePorts.size()) > 0);            // the tree's rows
        // The status line shows the hint of what the pointer is over.
        QStatusTipEvent hint(QStringLiteral("Opens the series"));
        // Sends a status-tip event straight to the window, as Qt does when the pointer rests over
        // a widget with a status tip.
        QCoreApplication::sendEvent(&form, &hint);
        QVERIFY(!form.StatusLabel->text().isEmpty());
        // The tip of the day, after the welcome window.
        QVERIFY(Tip(form) && Tip(form)->isVisible());
    }

    // Checks the state of a window straight after construction, before the deferred start-up:
    // pages disabled, default tabs, the root selected, timers armed, and the panels that start
    // hidden.
    void startUpPutsTheWindowInItsStartState()
    {
        TMainForm form(UpperPages(), Still);
        QVERIFY(!LogMode);
        QVERIFY(LogList.isEmpty());
        // The page tabs stay disabled until start-up has run or a collection is open.
        QVERIFY(!form.PageTabs->isEnabled());
        QCOMPARE(form.PageTabs->currentWidget(), form.TabSeries);
        QCOMPARE(form.SideTabs->currentWidget(), form.Tab2Image);
        QCOMPARE(form.State.SelectedTreeNode, form.State.EntireCollection.get());
        QCOMPARE(form.State.EntireCollection->NodeName, QStringLiteral("Entire Collection"));
        QCOMPARE(form.State.OVversionString, GetVersionString());
        // Looks up one entry of the grade title table to show that the table was filled when the
        // window was built.
        QCOMPARE(form.State.GradeTitles3D.Title(GradeKindCoins, 0, 19), QStringLiteral("MS-60"));
        // The start-up timer is armed as a single shot, so the deferred start-up can run only once
        // from it.
        QVERIFY(form.StartupTimer->isActive() && form.StartupTimer->isSingleShot());
        QVERIFY(form.FormsTimer->isActive());
        QVERIFY(!form.KeyTimer->isActive() && !form.TreeScrollTimer->isActive());
        // When the settings strip is closed, the panel is exactly as wide as its slide label
        // panel.
        QCOMPARE(form.SettingPanel->width(), form.SettingSlideLabelPanel->width());
        QCOMPARE(form.SettingSlideLabel->text(), SettingsClosedCaption);
        QVERIFY(form.ImagePanel->isHidden() && !form.TreeBaseLayout->isHidden());
        QVERIFY(form.StackPickerLayout->isHidden() && form.BigLabelLayout->isHidden());
        QVERIFY(form.ObverseNoImageLabel->isHidden());
        QCOMPARE(form.ObverseNoImageLabel->text(), QStringLiteral("No\nObverse image\nattached"));
        QCOMPARE(form.BinLabel->text(), QStringLiteral("0"));
        QVERIFY(!form.BinImage->icon().isNull());
        // Each date button carries the box it fills in its "TagObject" property. The popup uses
        // this link to know which box to write.
        QCOMPARE(form.BuyDateButton->property("TagObject").value<QObject *>(), form.BuyDateBox);
        QCOMPARE(form.SellDateButton->property("TagObject").value<QObject *>(), form.SellDateBox);
        // Four image radios, and the "add" radio is the last of them.
        QCOMPARE(form.ImageRadios.size(), size_t(4));
        QCOMPARE(form.ImageRadios.back(), form.ImageRadioAdd);
        QVERIFY(form.StatusProgressBar->isHidden() && form.SumPanel->isHidden() && form.CoinPDFLayout->isHidden());

        // The product-name menu is gone; its items moved into "Tools".
        QVERIFY(!form.menuBar()->actions().contains(form.ProductMenu->menuAction()));
        // Contact1 is a submenu, so Tools holds its menu action. AboutOrvanta1 is a plain action.
        QVERIFY(form.ToolsMenu->actions().contains(form.Contact1->menuAction()));
        QVERIFY(form.ToolsMenu->actions().contains(form.AboutOrvanta1));

        // Date boxes take digits and the date separator only (the editor
        // rests until an entry is shown, so the rule is asked directly).
        for (QLineEdit *box : {form.BuyDateBox, form.SellDateBox}) {
            // Asks the validator directly, since validate needs no visible editor. The same pos
            // variable serves both calls.
            QVERIFY(box->validator());
            int pos = 0;
            QString typed = QStringLiteral("1x2");
            // A letter among the digits makes the whole text invalid, not merely intermediate.
            QCOMPARE(box->validator()->validate(typed, pos), QValidator::Invalid);
            QString digits = QStringLiteral("12");
            QCOMPARE(box->validator()->validate(digits, pos), QValidator::Acceptable);
        }
    }

    // The maintainer mode flag is read from the environment each time a window is built.
    void maintainerModeIsAskedForByTheEnvironment()
    {
        // A temporary window built without the variable has maintainer mode off.
        QVERIFY(!TMainForm(UpperPages(), Still).State.MaintainerMode);
        qputenv("ORVANTA_MAINTAINER", "1");
        // The result is stored before the variable is unset, and it is checked only afterwards. A
        // failed check therefore cannot leave the variable set for later tests.
        const bool on = TMainForm(UpperPages(), Still).State.MaintainerMode;
        qunsetenv("ORVANTA_MAINTAINER");
        QVERIFY(on);
    }

    // The four view boxes take the stored flags, or the default true when nothing is stored,
    // without their change handler running during construction. A later change by the user does
    // update the state.
    void viewBoxesStartFromTheirFlagsSilently()
    {
        // Only ShowNeed and ShowSold are stored. Have and Sell are not stored, so they keep their
        // default of true.
        WriteRegBool(RegName::ShowNeed, false);
        WriteRegBool(RegName::ShowSold, false);
        TMainForm form(UpperPages(), Still);
        QVERIFY(form.ViewHaveCheckBox->isChecked() && !form.ViewNeedCheckBox->isChecked());
        QVERIFY(form.ViewSellCheckBox->isChecked() && !form.ViewSoldCheckBox->isChecked());
        const std::array<bool, 4> started{form.State.ViewHave, form.State.ViewNeed, form.State.ViewSell,
                                          form.State.ViewSold};
        QCOMPARE(started, (std::array<bool, 4>{true, false, true, false}));
        // The boxes' own handler runs on a change by the collector.
        form.ViewSoldCheckBox->setChecked(true);
        // Checking Sold updates only ViewSold; the other flags keep their starting values.
        QVERIFY(form.State.ViewSold);
        QVERIFY(!form.State.ViewNeed);
    }

    // stored is the currency index written to the settings, or -1 for no stored value. kept says
    // whether the window should keep that index.
    void activeCurrencyOutOfRangeBecomesDollars_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("kept");
        // With nothing stored, the window falls back to the USD entry.
        QTest::newRow("missing") << -1 << false;
        QTest::newRow("out of range") << 999 << false;
        QTest::newRow("valid") << 2 << true;
    }
    // Checks that the active currency index is always a valid position in ForexList. A missing or
    // out-of-range stored index becomes the USD entry.
    void activeCurrencyOutOfRangeBecomesDollars()
    {
        QFETCH(int, stored);
        QFETCH(bool, kept);
        // A negative row value means nothing is written, so the setting is missing.
        if (stored >= 0)
            WriteRegInteger(RegName::CurrencyIndex, stored);
        TMainForm form(UpperPages(), Still);
        const auto &list = form.State.ForexList;
        // The list is longer than two, which makes the stored index 2 valid for the "valid" row.
        QVERIFY(list.size() > 2);
        const int active = form.State.ActiveForexIndex;
        QVERIFY(active >= 0 && active < static_cast<int>(list.size()));
        if (kept)
            QCOMPARE(active, stored);
        else
            QCOMPARE(list[static_cast<size_t>(active)]->Code, QStringLiteral("USD"));
    }

    // Each row gives the command-line arguments and whether the collection should open. Only the
    // exact upper-case extension opens a collection.
    void commandLineDecidesWhatOpens_data()
    {
        // The file names are in a folder of the test; each file exists as
        // a readable collection unless its name says otherwise.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("opened");
        // The only row that opens a collection: a readable file whose extension is written in
        // capitals.
        QTest::newRow("collection in capitals") << QStringList{"My Coins.OVD"} << true;
        // The same kind of readable file, but with a lower-case extension, does not open.
        QTest::newRow("lower-case extension") << QStringList{"My Coins.ovd"} << false;
        QTest::newRow("other extension") << QStringList{"coins.txt"} << false;
        QTest::newRow("no argument") << QStringList{} << false;
        QTest::newRow("file that is missing") << QStringList{"Missing.OVD"} << false;
        QTest::newRow("damaged file") << QStringList{"Damaged.OVD"} << false;
    }
    // Builds the files each row names, runs the deferred start-up with those arguments, and checks
    // the outcome. A collection that opens enables the pages and skips the welcome window. A
    // failed attempt shows exactly one message box, and no file on disk is changed.
    void commandLineDecidesWhatOpens()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, opened);
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // Turns each bare name into a path inside this row's temporary folder.
        for (QString &argument : arguments) {
            argument = data.filePath(argument);
            // The damaged file exists but holds plain text that is not a collection.
            if (argument.endsWith(QLatin1String("Damaged.OVD"))) {
                QFile damaged(argument);
                QVERIFY(damaged.open(QIODevice::WriteOnly));
                damaged.write("not a collection at all");
            } else if (!argument.endsWith(QLatin1String("Missing.OVD"))) {
                // Every other name except Missing.OVD gets a small valid collection, so only the
                // extension or the file's content decides the result.
                tFixtureCollection collection = RootOnlyFixture(95486, 0);
                QVERIFY(WriteCollectionFixture(argument, collection));
            }
        }
        // The bytes of the first file before the window runs, or an empty array when the file is
        // missing or there is no argument. They are compared again at the end.
        const QByteArray before = arguments.isEmpty() ? QByteArray() : [&] {
            QFile f(arguments.first());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        TMainForm form(UpperPages(), Still);
        // The arguments are set before the deferred start-up, which is where they are read.
        form.CommandLine = arguments;
        form.StartupTimerTimeout();

        // Whether the arguments name a collection at all. Only such attempts that then fail should
        // show a message.
        const bool attempted = !CommandLineCollection(arguments).isEmpty();
        // When the collection does not open, the window falls back to the welcome window.
        QCOMPARE(calls_.contains(QStringLiteral("ShowWelcomeWindow")), !opened);
        QCOMPARE(form.PageTabs->isEnabled(), opened);
        QCOMPARE(form.State.LastFileName, opened ? arguments.first() : QString());
        // A named collection that could not be read gives exactly one message with a single "OK"
        // button. The text starts with the file's path in quotes, separated by carriage returns.
        if (attempted && !opened) {
            QCOMPARE(ui_.Messages.size(), size_t(1));
            // The message names the file, then what was wrong with it.
            const QString text = ui_.Messages[0].Text;
            // The message lines are separated by "\r" carriage returns, not "\n".
            QVERIFY2(text.startsWith(QStringLiteral("Orvanta was unable to load the file\r\"") + arguments.first() +
                                     "\".\r"),
                     qPrintable(text));
            QCOMPARE(ui_.Messages[0].Buttons.size(), size_t(1));
            QCOMPARE(ui_.Messages[0].Buttons[0].Caption, QStringLiteral("OK"));
            // The message comes before the welcome window.
            QVERIFY(calls_.indexOf(QStringLiteral("ShowWelcomeWindow")) >= 0);
        } else {
            QVERIFY(ui_.Messages.empty());
        }
        // A file that was not read stays as it was on disk.
        if (!arguments.isEmpty()) {
            // Opening a collection, or failing to, must not write to the file.
            QFile f(arguments.first());
            QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before);
        }
    }

    // useTips is the stored ShowTips value before start-up.
    void tipFollowsOnlyWhenWanted_data()
    {
        QTest::addColumn<bool>("useTips");
        QTest::newRow("tips on") << true;
        QTest::newRow("tips off") << false;
    }
    // The tip appears only when the stored setting asks for it, and never before the welcome
    // window. The start-up also shows the view-size button and leaves the start-up timer stopped.
    void tipFollowsOnlyWhenWanted()
    {
        QFETCH(bool, useTips);
        WriteRegBool(RegName::ShowTips, useTips);
        tUpperPageSlots upper = UpperPages();
        bool tipBeforeWelcome = false;
        // Replaces the welcome slot with one that records whether a tip already existed when it
        // was called.
        upper.ShowWelcomeWindow = [&] {
            tipBeforeWelcome = MainForm && Tip(*MainForm);
            return true;
        };
        TMainForm form(upper, Still);
        // Building the window alone does not create the tip.
        QVERIFY(!Tip(form));
        form.CommandLine.clear();
        form.StartupTimerTimeout();
        // The tip must exist and be visible only when tips are wanted.
        QCOMPARE(Tip(form) && Tip(form)->isVisible(), useTips);
        QVERIFY(!tipBeforeWelcome);
        QVERIFY(!form.ViewSizeBtn->isHidden());
        // Calling the start-up step directly also stops the single-shot timer, so it cannot run
        // the start-up a second time.
        QVERIFY(!form.StartupTimer->isActive());
    }

    // With a zero start-up delay the timer alone runs the deferred start-up, and it runs it only
    // once.
    void deferredStartUpRunsOnceFromItsTimer()
    {
        // The zero first timing makes the start-up timer fire as soon as the event loop runs. The
        // second timing keeps its one-hour value.
        TMainForm form(UpperPages(), tMainFormTimings{0, 3600 * 1000});
        form.CommandLine.clear();
        // QTRY_VERIFY spins the event loop until the welcome slot has been called, or until its
        // timeout runs out.
        QTRY_VERIFY(calls_.contains(QStringLiteral("ShowWelcomeWindow")));
        QVERIFY(!form.StartupTimer->isActive());
        // More event-loop rounds give a second firing every chance to happen before the count is
        // checked.
        Settle();
        QCOMPARE(calls_.count(QStringLiteral("ShowWelcomeWindow")), 1);
    }

    // logMode builds the window with log mode switched on by the environment.
    void splashShowsVersionOrLogModeUntilStartUp_data()
    {
        QTest::addColumn<bool>("logMode");
        QTest::newRow("normal start") << false;
        QTest::newRow("log mode") << true;
    }
    // The splash window shows the version, or "Log mode" in a smaller font, and start-up closes
    // and deletes it.
    void splashShowsVersionOrLogModeUntilStartUp()
    {
        QFETCH(bool, logMode);
        if (logMode)
            qputenv("ORVANTA_LOG", "1");
        TMainForm form(UpperPages(), Still);
        qunsetenv("ORVANTA_LOG");
        // The splash registers itself in the global Title_Form, which is what owns it. The
        // QPointer turns null once the splash is deleted.
        QPointer<TTitle_Form> splash = new TTitle_Form;  // owned through Title_Form
        // Building the splash is what sets the global pointer.
        QCOMPARE(Title_Form, splash.data());
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->size(), QSize(540, 540));
        // In log mode the label reads "Log mode" at 24 pixels, otherwise the version at 38 pixels.
        QCOMPARE(splash->VersionLabel->text(), logMode ? QStringLiteral("Log mode") : GetVersionString());
        QCOMPARE(splash->VersionLabel->font().pixelSize(), logMode ? 24 : 38);
        form.CommandLine.clear();
        form.StartupTimerTimeout();
        // Start-up has deleted the splash and cleared the global pointer.
        QVERIFY(splash.isNull());
        QVERIFY(!Title_Form);
    }

    // tag is the page index. upperRefresh lists the upper-page slots that entering the page must
    // call, without repeats.
    void enteringEachPageRunsItsRefresh_data()
    {
        // The pages above the window refresh through their slots; the
        // window's own pages are checked by what they show.
        QTest::addColumn<int>("tag");
        // The pages built into the window need no upper slot, so they list none and are checked by
        // what they show.
        QTest::addColumn<QStringList>("upperRefresh");
        QTest::newRow("Series") << int(PageSeries) << QStringList{};
        QTest::newRow("eBooks") << int(PageEbooks) << QStringList{"BookListBoxChange"};
        QTest::newRow("Pricing") << int(PagePricing) << QStringList{};
        QTest::newRow("Coins") << int(PageCoins) << QStringList{};
        QTest::newRow("Images") << int(PageImages) << QStringList{};
        QTest::newRow("Graphs") << int(PageGraphs) << QStringList{"BuildCollectionChart"};
        QTest::newRow("Reports") << int(PageReports) << QStringList{"ShowReportDescription"};
    }
    // Enters each page from a different page and checks what every page change resets. It also
    // checks that only the entered page's own refresh ran: the tree drawn again, the pricing grid,
    // the coin editor, the image caption, or an upper-page slot.
    void enteringEachPageRunsItsRefresh()
    {
        QFETCH(int, tag);
        QFETCH(QStringList, upperRefresh);
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        tMainState &s = form.State;
        // Two prices for the series. On the Coins page the date and mint list has one item per
        // price.
        AddPrice(s, 352001, 1921, "D");
        AddPrice(s, 352001, 1922, "S");
        // The entries out of order, so that sorting them shows.
        std::swap(s.CurrCoinList[0], s.CurrCoinList[2]);  // 1923, 1922, 1921
        // Row 0 selects the first entry. After the Coins page sorts the list, row 0 holds 1921.
        s.CoinGridRow = 0;
        // Wraps the tree's Rendered callback to count drawings while still calling the callback
        // that was there before.
        tSeriesTree &tree = form.SeriesTree->Tree();
        int renders = 0;
        tree.Rendered = [&renders, before = tree.Rendered] {
            ++renders;
            if (before)
                before();
        };
        // Start from another page, so that entering the page is a change.
        form.PageTabs->setCurrentIndex(tag == PageGraphs ? PageEbooks : PageGraphs);
        // The page change made just above may itself have called slots and drawn the tree, so the
        // counters start from zero here.
        calls_.clear();
        // Drawings caused by the earlier page change are forgotten here.
        renders = 0;
        // The enlarged picture and the settings strip are open.
        form.ImagePanel->show();
        form.TreeBaseLayout->hide();
        // Opens the settings strip, so the page change below has something to close.
        form.SlideSettings(form.SettingSlideLabel);
        QVERIFY(form.SettingOut);
        // Remembers the pricing warning's state, because pages other than Pricing must leave it as
        // it is.
        const bool warningHidden = form.WarningLabelPrices->isHidden();
        // The Images page's buttons are left as a picture had them.
        form.SaveImageButton->setEnabled(true);
        form.PrintImageButton->setEnabled(true);

        // Entering the page under test.
        form.PageTabs->setCurrentIndex(tag);
        // The tab widget's "Tag" property follows the current page index.
        QCOMPARE(form.PageTabs->property("Tag").toInt(), tag);
        // Every page change closes the enlarged picture and snaps the strip shut.
        QVERIFY(form.ImagePanel->isHidden() && !form.TreeBaseLayout->isHidden());
        QVERIFY(!form.SettingOut);
        QCOMPARE(form.SettingSlideLabel->text(), SettingsClosedCaption);
        QCOMPARE(form.SettingPanel->width(), form.SettingSlideLabelPanel->width());

        // The pages above: exactly the entered page's refresh.
        QStringList ran;
        // Keeps the first occurrence of each name in call order, so a refresh slot called more
        // than once still counts as one entry.
        for (const QString &c : calls_)
            if (!ran.contains(c))
                ran << c;
        // Exactly the slots listed for this page, and no slot of another page.
        QCOMPARE(ran, upperRefresh);

        // Series: the tree is drawn anew with the recounted entries.
        QCOMPARE(renders > 0, tag == PageSeries);
        // Pricing: the grid is laid out for the series' price list, which
        // is not empty; other pages leave it as it was.
        if (tag == PagePricing)
            QVERIFY(form.WarningLabelPrices->isHidden());
        else
            QCOMPARE(form.WarningLabelPrices->isHidden(), warningHidden);
        // Coins: the series is the most recent, the date and mint list is
        // filled, the entries are sorted and the entry at the old row is
        // selected.
        const bool coins = tag == PageCoins;
        // The Coins page puts the series first in the recent list.
        const auto &recent = form.SeriesCommands->Recent.Items;
        // Only the Coins page puts the series into the recent list.
        QCOMPARE(!recent.empty() && recent.front().CoinType == f.Series->CoinType, coins);
        // The date and mint box holds the two prices only after the Coins page filled it. It
        // starts empty otherwise.
        QCOMPARE(form.CoinEditor->DateMintBox->count(), coins ? 2 : 0);
        // Only the Coins page sorts the entries. Elsewhere the swapped order keeps 1923 at the
        // front.
        QCOMPARE(s.CurrCoinList.front()->Year, coins ? 1921 : 1923);
        if (coins) {
            QCOMPARE(s.CoinGridRow, 0);
            QCOMPARE(s.CurrCoinList[0]->Year, 1921);
        }
        // Images: the current entry, which has no picture to save or print.
        const bool images = tag == PageImages;
        // On Images the caption names the current entry, row 0, as its year and mint joined by a
        // dash: 1923 and P give "1923-P". Other pages keep the series name.
        QCOMPARE(form.SelectedLabel->text(), images ? QStringLiteral("1923-P") : QStringLiteral("United States"));
        // The entry has no picture, so Images turns both buttons off. Other pages leave them on.
        QCOMPARE(form.SaveImageButton->isEnabled(), !images);
        QCOMPARE(form.PrintImageButton->isEnabled(), !images);
    }

    // modified is the PricesModified flag while the Pricing page is open.
    void leavingPricingResortsOnlyModifiedPrices_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("modified") << true;
        QTest::newRow("unchanged") << false;
    }
    // Leaving the Pricing page resorts PriceList only when the prices were modified, whether the
    // next page is Coins or Series. Entering Pricing never resorts it.
    void leavingPricingResortsOnlyModifiedPrices()
    {
        QFETCH(bool, modified);
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        tMainState &s = form.State;
        // Two series' entries interleaved: a resort gathers each series.
        auto interleave = [&s] {
            // Rebuilds both lists in the order 352001, 352002, 352001, so the first two entries
            // differ until a resort groups them by coin type.
            s.PriceList.clear();
            s.CurrPriceList.clear();
            AddPrice(s, 352001, 1921, "D");
            AddPrice(s, 352002, 1921, "D");
            AddPrice(s, 352001, 1922, "D");
        };
        // True once the first two rows have the same coin type, which the interleaved order does
        // not give.
        auto gathered = [&s] { return s.PriceList[0]->CoinType == s.PriceList[1]->CoinType; };
        interleave();
        form.State.PricesModified = modified;
        form.PageTabs->setCurrentIndex(PagePricing);
        // Entering Pricing keeps the interleaved order.
        QVERIFY(!gathered());  // entering does not resort
        form.PageTabs->setCurrentIndex(PageCoins);
        // Leaving Pricing for Coins has grouped the rows only when the prices were modified.
        QCOMPARE(gathered(), modified);
        interleave();
        form.PageTabs->setCurrentIndex(PagePricing);
        form.PageTabs->setCurrentIndex(PageSeries);
        // The same holds when leaving for the Series page.
        QCOMPARE(gathered(), modified);
    }

    // The test expects the index of the price row that matches the current coin, the status text
    // naming a shared list, and -1 when there is no current coin.
    void pricingPageNamesItsListAndFindsTheCurrentCoin_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("priceSource");
        QTest::addColumn<int>("hot");
        QTest::addColumn<QString>("status");
        // Row 0 is the 1921 D coin. Price rows 0 (1921 "D") and 2 (1921 "d") both match it despite
        // the case of the mint, and the later one, index 2, wins.
        QTest::newRow("own list, two entries match: the later")
            << 0 << 0 << 2 << QString();
        // Row 1 is the 1922 S coin, which matches price row 1 with mint "s". The selected node
        // takes its prices from another series, so the status line names that source series.
        QTest::newRow("shared list") << 1 << 352001 << 1 << "These prices are shared from series 352001, United States";
        // No current row gives no current price row either.
        QTest::newRow("no current row") << -1 << 0 << -1 << QString();
        // Row 5 is past the three coins, so no price row is current.
        QTest::newRow("row past the list") << 5 << 0 << -1 << QString();
    }
    // Enters Pricing and checks the current price row, the status line, the country and date
    // labels and their spacing. Leaving the page empties the status line.
    void pricingPageNamesItsListAndFindsTheCurrentCoin()
    {
        QFETCH(int, row);
        QFETCH(int, priceSource);
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        tMainState &s = form.State;
        s.CoinGridRow = row;
        // A node of its own. It is selected only when its PriceSource is non-zero, and its prices
        // then come from the node that PriceSource names.
        tnodeinfo *user = AddChildNode(s.EntireCollection.get(), 1000123);
        user->NodeName = QStringLiteral("My own");
        user->PriceSource = priceSource;
        // A zero PriceSource selects the series itself, whose own list is shown.
        s.SelectedTreeNode = priceSource ? user : f.Series;
        auto usa = std::make_unique<tCountryInfo>();
        usa->CountryID = 352;
        usa->Name = QStringLiteral("United States");
        s.CountryList.push_back(std::move(usa));
        AddPrice(s, 352001, 1921, "D");
        // Lower-case mints test that matching ignores case. The 1921 "d" row also duplicates the
        // 1921 "D" row.
        AddPrice(s, 352001, 1922, "s");
        AddPrice(s, 352001, 1921, "d");
        // A date stored at index 352. The date label below must show it in short form.
        s.PricesDatesArray[352] = DateToDay(QDate(2024, 5, 17));

        form.PageTabs->setCurrentIndex(PagePricing);
        // QTEST compares HotPrice with the row's "hot" column.
        QTEST(form.HotPrice, "hot");
        // The grid is laid out for the list, which is not empty.
        QVERIFY(form.WarningLabelPrices->isHidden());
        QTEST(form.StatusLabel->text(), "status");
        QCOMPARE(form.PriceCountryLabel->text(), QStringLiteral("United States"));
        // The label shows the date stored for the country, in short form.
        QCOMPARE(form.PriceDateLabel->text(), FormatShortDate(DateToDay(QDate(2024, 5, 17))));
        // The pair is centred with 10 between the two.
        QCOMPARE(form.PriceDateLabel->x(), form.PriceCountryLabel->x() + form.PriceCountryLabel->width() + 10);

        // Leaving clears the status line.
        form.PageTabs->setCurrentIndex(PageSeries);
        // Leaving Pricing empties the status line, including a shared-list notice.
        QVERIFY(form.StatusLabel->text().isEmpty());
    }

    // row is the current row before entering Coins. selectedYear is the year of the entry selected
    // after the list is sorted.
    void enteringCoinsReselectsTheEntryAtTheOldRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selectedYear");
        // Row 1 of the sorted list 1921, 1922, 1923 is 1922.
        QTest::newRow("row 1 after sorting") << 1 << 1922;
        // Row 7 is past the three entries, so the selection falls back to row 0, which is 1921.
        QTest::newRow("row outside the list: row 0") << 7 << 1921;
    }
    // Entering Coins sorts the entries and keeps the current row when it is still inside the list,
    // otherwise it resets the row to 0.
    void enteringCoinsReselectsTheEntryAtTheOldRow()
    {
        QFETCH(int, row);
        Fixture f = MakeFixture();
        tMainState &s = f.Form->State;
        // Sorting moves the last entry to the front: 1923, 1921, 1922.
        std::rotate(s.CurrCoinList.begin(), s.CurrCoinList.end() - 1, s.CurrCoinList.end());
        // Set before the page change, which is when the row is checked against the list.
        s.CoinGridRow = row;
        // The rotation above leaves the order 1923, 1921, 1922, so the sort must move 1921 to the
        // front.
        f.Form->PageTabs->setCurrentIndex(PageCoins);
        QCOMPARE(s.CurrCoinList.front()->Year, 1921);  // sorted
        // Whatever the row was before, the current row afterwards is a valid index into the list.
        QVERIFY(s.CoinGridRow >= 0 && s.CoinGridRow < static_cast<int>(s.CurrCoinList.size()));
        QTEST(s.CurrCoinList[static_cast<size_t>(s.CoinGridRow)]->Year, "selectedYear");
    }

    // Enlarging the notes and then changing page restores all fields, both in the window and in
    // the coin editor, and puts the button's tooltip back.
    void maximisedNotesAreRestoredOnAPageChange()
    {
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        // While the notes are enlarged, the button's tooltip offers the way back to all fields.
        form.NoteMaxedBtnClick(form.NoteMaxedBtn);
        QVERIFY(form.NoteMaxed);
        QCOMPARE(form.NoteMaxedBtn->toolTip(), QStringLiteral("Show all fields"));
        // Any page change undoes the enlarged notes.
        form.PageTabs->setCurrentIndex(PageEbooks);
        QVERIFY(!form.NoteMaxed);
        QVERIFY(!form.CoinEditor->NoteMaxed);
        QCOMPARE(form.NoteMaxedBtn->toolTip(), QStringLiteral("Enlarge the notes"));
    }

    // A side-page change closes the enlarged picture and starts statistics for the selection. It
    // also restyles the three corner buttons, so only the current one is pressed, wider and
    // shadowed. A click on a corner button shows its side page.
    void sidePageChangeMovesTheCornerButtons()
    {
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        int selections = 0;
        // Counts selection signals. Opening the Stats side page, or coming back to Series while it
        // shows, emits one for the statistics.
        QObject::connect(form.State.Events.get(), &tStateEvents::SeriesSelected, [&] { ++selections; });
        // The enlarged picture is open; the side page change closes it.
        form.ImagePanel->show();
        form.TreeBaseLayout->hide();
        // Switching to Stats emits one selection signal.
        form.SideTabs->setCurrentWidget(form.Tab2Stats);
        QCOMPARE(selections, 1);  // statistics start for the selection
        QVERIFY(form.ImagePanel->isHidden() && !form.TreeBaseLayout->isHidden());
        // The Stats button is pressed: down style, 110 pixels wide and checked. The other two are
        // up, 103 pixels wide and unchecked.
        for (QPushButton *b : {form.ImageCornerButton, form.ThemesCornerButton, form.StatsCornerButton}) {
            const bool down = b == form.StatsCornerButton;
            QCOMPARE(b->property("StyleLookup").toString(),
                     down ? QStringLiteral("CornerButtonStyleDown") : QStringLiteral("CornerButtonStyleUp"));
            QCOMPARE(b->width(), down ? 110 : 103);
            QCOMPARE(b->isChecked(), down);
        }
        // Only the pressed button carries the shared shadow effect.
        QCOMPARE(form.StatsCornerButton->graphicsEffect(), form.CornerButtonShadow);
        QVERIFY(!form.ImageCornerButton->graphicsEffect());

        // Entering the Series page with Stats showing recomputes them.
        form.PageTabs->setCurrentIndex(PageEbooks);
        // Returning to Series with Stats showing emits the second signal.
        form.PageTabs->setCurrentIndex(PageSeries);
        QCOMPARE(selections, 2);

        // A corner button shows its side page.
        form.ThemesCornerButton->click();
        QCOMPARE(form.SideTabs->currentWidget(), form.Tab2Themes);
    }

    // Selecting the paper-money node and changing side page switches to the paper layout. That
    // layout changes captions, moves the view-size button and favourite box into the paper tabs,
    // gives itsLayout a third of the page height, and hides the coin-only statistics labels.
    // Selecting the series and changing side page again reverses all of this.
    void paperMoneySwitchesLayoutAndCaptions()
    {
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        // A shown window at a real size, so visibility and geometry can be checked.
        form.resize(1280, 800);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Changing the selection alone does not relayout. The side-page change below does.
        form.State.SelectedTreeNode = f.Notes;
        form.SideTabs->setCurrentWidget(form.Tab2Themes);     // a side-page change lays out anew
        Settle();
        QVERIFY(form.PaperLayout);
        QCOMPARE(form.PageTabs->tabText(PageCoins), QStringLiteral("Bills"));
        QCOMPARE(form.CommentCaption->text(), QStringLiteral("Comment (Serial number)"));
        QCOMPARE(form.ObverseLabel->text(), QStringLiteral("Front"));
        QCOMPARE(form.ReverseLabel->text(), QStringLiteral("Back"));
        QVERIFY(form.PaperTabsLayout->isVisible());
        QVERIFY(!form.SideTabs->tabBar()->isVisible());
        QCOMPARE(form.ViewSizeBtn->parentWidget(), form.PaperTabsLayout);
        QCOMPARE(form.FavoriteBox->parentWidget(), form.PaperTabsLayout);
        // Paper layout: itsLayout is a third of the PageTabs height, compared with a quarter of
        // the width for coins.
        QCOMPARE(form.itsLayout->height(), form.PageTabs->height() / 3);
        // The layout arranges the statistics labels: those of coins only are
        // left out for paper money (asked at once: the panel arranges them
        // anew for the last statistics shown when its area is resized).
        auto coinStatsShown = [&form] {
            // Counts the coin-only statistics labels that are present and not hidden.
            int shown = 0;
            for (const QString &name : CoinOnlyStatsLabels())
                if (const QLabel *l = form.StatsPanel->Label(name); l && !l->isHidden())
                    ++shown;
            return shown;
        };
        // Called directly with the paper flag, which arranges the statistics labels at once.
        form.LayoutMainForm(true);
        QCOMPARE(coinStatsShown(), 0);

        // Back to the coin series, which is laid out again by the next side-page change.
        form.State.SelectedTreeNode = f.Series;
        form.SideTabs->setCurrentWidget(form.Tab2Image);
        Settle();
        QVERIFY(!form.PaperLayout);
        QCOMPARE(form.PageTabs->tabText(PageCoins), QStringLiteral("Coins"));
        QCOMPARE(form.CommentCaption->text(), QStringLiteral("Comment"));
        QCOMPARE(form.ObverseLabel->text(), QStringLiteral("Obverse"));
        QVERIFY(form.PaperTabsLayout->isHidden());
        QVERIFY(form.SideTabs->tabBar()->isVisible());
        QCOMPARE(form.ViewSizeBtn->parentWidget(), form.ImageSidePanel);
        // In the coin layout itsLayout takes a quarter of the PageTabs width.
        QCOMPARE(form.itsLayout->width(), form.PageTabs->width() / 4);
        form.LayoutMainForm(false);
        QVERIFY(coinStatsShown() > 0);
    }

    // columnsBox says whether the Pricing header is wide enough to show the "Columns:" box at this
    // window size.
    void resizingFollowsTheLayoutRules_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("paper");
        // Both minimum-size rows have no room for the box. Every wider size shows it.
        QTest::addColumn<bool>("columnsBox");  // room for the "Columns:" box on the Pricing page
        QTest::newRow("minimum, coins") << QSize(900, 600) << false << false;
        QTest::newRow("1280 x 800, coins") << QSize(1280, 800) << false << true;
        QTest::newRow("designed size, coins") << QSize(1514, 966) << false << true;
        QTest::newRow("minimum, paper money") << QSize(900, 600) << true << false;
        QTest::newRow("designed size, paper money") << QSize(1514, 966) << true << true;
    }
    // Resizes a shown window and checks each panel against the placement functions from the main
    // layout code, using the widgets' actual sizes as their input. It covers the picture panels,
    // the theme rows, the Pricing header and the slide strips. A taller window then gives the tree
    // more row ports.
    void resizingFollowsTheLayoutRules()
    {
        QFETCH(QSize, size);
        QFETCH(bool, paper);
        QFETCH(bool, columnsBox);
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        // Five named themes give five rows on the Themes side page.
        for (int i = 0; i < 5; ++i)
            form.State.ThemeNames[static_cast<size_t>(i)] = QStringLiteral("Theme %1").arg(i + 1);
        // The selected node decides between the paper layout and the coin layout.
        form.State.SelectedTreeNode = paper ? f.Notes : f.Series;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The size is set after the window is exposed. Settle then lets the queued layout passes
        // run before anything is measured.
        form.resize(size);
        Settle();
        // Each size is at least as large as the window allows, so the window takes it exactly.
        QCOMPARE(form.size(), size);
        // The number of tree row ports at this height. The final check compares against it after
        // the window grows.
        const int treeRows = static_cast<int>(form.SeriesTree->Tree().NodePorts.size());
        QVERIFY(treeRows > 0);
        QCOMPARE(form.PaperLayout, paper);

        // The image side panel is the area that both layout computations split up.
        const QSizeF panel6(form.ImageSidePanel->size());
        if (!paper) {
            QCOMPARE(form.itsLayout->width(), form.PageTabs->width() / 4);
            // Computes the expected coin layout from the live sizes of the panel, the buttons and
            // the labels, so the check holds at every window size.
            const tCoinLayout l = ComputeCoinLayout({panel6, QSizeF(form.ViewSizeBtn->size()),
                                                     QSizeF(form.FavoriteBox->size()),
                                                     QSizeF(form.ObverseLabel->size()),
                                                     QSizeF(form.ReverseLabel->size()),
                                                     QSizeF(form.StackPickerLayout->size())});
            // Each picture side must be more than 100 pixels, even at the minimum size.
            QVERIFY(l.Pictures.Side > 100);
            QCOMPARE(form.ObversePanel->geometry(), l.Pictures.ObversePanel);
            QCOMPARE(form.ReversePanel->geometry(), l.Pictures.ReversePanel);
            QCOMPARE(form.ReverseLabel->pos(), l.Pictures.ReverseLabel);
            QCOMPARE(form.ViewSizeBtn->pos(), l.ViewSizeBtn);
            QCOMPARE(form.FavoriteBox->pos(), l.FavoriteBox);
            // The real-size view's picker and "Show legend" stay clear of
            // View Size and inside the panel.
            QCOMPARE(form.StackPickerLayout->pos(), l.StackPicker);
            QVERIFY(!form.StackPickerLayout->geometry().intersects(form.ViewSizeBtn->geometry()));
            // Only checked when the panel is at least 4 pixels wider than the picker. On a
            // narrower panel the picker cannot fit.
            if (form.ImageSidePanel->width() >= form.StackPickerLayout->width() + 4)
                QVERIFY(form.ImageSidePanel->rect().contains(form.StackPickerLayout->geometry()));
        } else {
            QCOMPARE(form.itsLayout->height(), form.PageTabs->height() / 3);
            // Paper money uses its own computation. Its results are real numbers, so they are cut
            // to whole pixels for the comparison.
            const tPaperLayout l = ComputePaperLayout({panel6, QSizeF(form.ObverseLabel->size()),
                                                       QSizeF(form.ReverseLabel->size())});
            const QRectF p1 = l.ObversePanel;
            QCOMPARE(form.ObversePanel->geometry(), QRect(int(p1.x()), int(p1.y()), int(p1.width()), int(p1.height())));
            QCOMPARE(form.ReversePanel->x(), int(l.ReversePanel.x()));
            // A banknote panel keeps a width-to-height ratio of 2.25 within 0.05. For example, 450
            // by 200 gives exactly 2.25.
            QVERIFY(std::abs(form.ObversePanel->width() / double(form.ObversePanel->height()) - 2.25) < 0.05);
        }

        // Theme rows fill a column before the next.
        form.SideTabs->setCurrentWidget(form.Tab2Themes);
        Settle();
        // One widget per named theme: the five names set above give five rows.
        const std::vector<QWidget *> themeRows = form.SeriesCommands->NamedThemeRows();
        QCOMPARE(themeRows.size(), size_t(5));
        // The expected placement of five rows for the box's width and the first row's size. The
        // rows fill one column before the next.
        const tThemePlacement t = PlaceThemeRows(5, form.ThemesBox->width(), QSizeF(themeRows.front()->size()));
        for (int k = 0; k < 5; ++k)
            QCOMPARE(themeRows[static_cast<size_t>(k)]->pos(), t.Rows[k]);
        QCOMPARE(form.ThemespacerLabel->y(), t.SpacerY);

        // The Pricing header shares its free width.
        form.PageTabs->setCurrentIndex(PagePricing);
        Settle();
        // The currency box ends flush with the header's right edge.
        QCOMPARE(form.ForexLayout->x() + form.ForexLayout->width(), form.PricingHeader->width());
        // Whether the "Columns:" box shows depends on the free width at this window size.
        QCOMPARE(form.PriceColumnsLayout->isVisible(), columnsBox);
        // The buttons' place is computed from the currency box's left edge and the widths of the
        // three groups.
        const tPricingHeader h = PlacePricingHeader(form.ForexLayout->x(), form.PriceListNameLayout->width(),
                                                    form.PriceColumnsLayout->width(), form.PriceButtonsLayout->width());
        QCOMPARE(form.PriceButtonsLayout->x(), int(h.ButtonsX));

        // The slide strips fill their panels.
        form.PageTabs->setCurrentIndex(PageCoins);
        Settle();
        // Each slide strip fills the whole of its panel.
        QCOMPARE(form.SettingSlideLabel->geometry(), form.SettingSlideLabelPanel->rect());
        QCOMPARE(form.ImageSlideBackground->geometry(), form.ImageSlideLabelPanel->rect());

        // The tree's rows follow the height.
        form.PageTabs->setCurrentIndex(PageSeries);
        // Goes back to Series and adds 200 pixels of height. The tree then has room for more row
        // ports.
        form.resize(size.width(), size.height() + 200);
        Settle();
        // More height must give more row ports than before.
        QVERIFY(static_cast<int>(form.SeriesTree->Tree().NodePorts.size()) > treeRows);
    }

    // Letters typed on the Series page select the first top-level series whose name starts with
    // them. Letters within the pause build one prefix, a letter after the pause starts a new one,
    // and a prefix with no match keeps the current selection. Digits and punctuation, and any key
    // on other pages, change nothing.
    void typeAheadSelectsTopLevelSeries()
    {
        TMainForm form(UpperPages(), Still);
        tMainState &s = form.State;
        int selections = 0;
        QObject::connect(s.Events.get(), &tStateEvents::SeriesSelected, [&] { ++selections; });
        for (const char *name : {"Austria", "Canada", "Cameroon", "Chile"})
            AddChildNode(s.EntireCollection.get(), 1000)->NodeName = QString::fromLatin1(name);
        // The children keep the order they were added in: Austria, Canada, Cameroon, Chile.
        tnodeinfo *austria = s.EntireCollection->ChildNodes[0].get();
        tnodeinfo *cameroon = s.EntireCollection->ChildNodes[2].get();
        // Another series is open: making the match visible closes it.
        AddChildNode(austria, 1001);
        // Austria is expanded with a child, so a match elsewhere must collapse it.
        austria->Expanded = true;

        // C then A within a second: one prefix.
        QTest::keyClick(&form, Qt::Key_C);
        // "c" and "ca" both select Canada first. "cam" then selects Cameroon.
        QTest::keyClick(&form, Qt::Key_A);
        QTest::keyClick(&form, Qt::Key_M);
        // Cameroon is the first child whose name starts with "cam".
        QCOMPARE(s.SelectedTreeNode, cameroon);
        // The prefix is kept in lower case.
        QCOMPARE(form.SeriesKeyFilter, QStringLiteral("cam"));
        QVERIFY(form.KeyTimer->isActive());
        // Selecting the match collapses Austria and expands the root.
        QVERIFY(!austria->Expanded && s.EntireCollection->Expanded);  // the match made visible
        // Three keystrokes gave three selection signals, even though the first two both matched
        // Canada.
        QCOMPARE(selections, 3);

        // After the pause a letter starts a new prefix.
        form.KeyTimerTimer();
        // The pause stops the key timer.
        QVERIFY(!form.KeyTimer->isActive());
        // A letter after the pause restarts the prefix at "a", which matches Austria.
        QTest::keyClick(&form, Qt::Key_A);
        QCOMPARE(s.SelectedTreeNode, austria);
        QCOMPARE(form.SeriesKeyFilter, QStringLiteral("a"));

        // No match keeps the selection; digits and punctuation do nothing.
        QTest::keyClick(&form, Qt::Key_X);
        QCOMPARE(s.SelectedTreeNode, austria);
        // The pause passes again after "ax".
        form.KeyTimerTimer();
        // A digit and punctuation leave the prefix at "ax" and do not restart the timer.
        QTest::keyClick(&form, Qt::Key_5);
        QTest::keyClick(&form, Qt::Key_Minus);
        // The pause alone does not clear the prefix. Only the next letter replaces it.
        QCOMPARE(form.SeriesKeyFilter, QStringLiteral("ax"));
        QVERIFY(!form.KeyTimer->isActive());

        // Other pages ignore the keyboard.
        form.PageTabs->setEnabled(true);
        // On the Pricing page the same key no longer moves the selection.
        form.PageTabs->setCurrentIndex(PagePricing);
        QTest::keyClick(&form, Qt::Key_C);
        QCOMPARE(s.SelectedTreeNode, austria);
    }

    // Left selects the parent node, and does nothing at the root. Up, Down, PageUp and PageDown
    // and the scroll buttons move the tree's scroll bar, clamped to its range.
    void arrowKeysMoveThroughTheTree()
    {
        TMainForm form(UpperPages(), Still);
        tMainState &s = form.State;
        int selections = 0;
        // Only counted: the window's own selection would expand the tree
        // that the scroll steps below measure.
        QObject::disconnect(s.Events.get(), &tStateEvents::SeriesSelected, nullptr, nullptr);
        // Counts the selection signals.
        QObject::connect(s.Events.get(), &tStateEvents::SeriesSelected, [&] { ++selections; });
        tnodeinfo *country = AddChildNode(s.EntireCollection.get(), 352);
        tnodeinfo *series = AddChildNode(country, 352001);

        QTest::keyClick(&form, Qt::Key_Left);  // the root has no parent
        // Left at the root keeps the root and emits no signal.
        QCOMPARE(s.SelectedTreeNode, s.EntireCollection.get());
        QCOMPARE(selections, 0);
        // Selecting directly emits nothing. Left then moves to the country and emits one signal.
        s.SelectedTreeNode = series;
        QTest::keyClick(&form, Qt::Key_Left);
        QCOMPARE(s.SelectedTreeNode, country);
        QCOMPARE(selections, 1);

        form.PageTabs->setEnabled(true);
        // Twenty visible rows in an area of eleven row ports give the tree's
        // scroll bar the range 0..10.
        s.EntireCollection->Expanded = true;
        // The root, the collapsed country and these 18 nodes make the twenty visible rows.
        for (int i = 0; i < 18; ++i)
            AddChildNode(s.EntireCollection.get(), 900001 + i);
        tSeriesTree &tree = form.SeriesTree->Tree();
        // A fixed layout size, so the number of row ports, eleven, does not depend on the window.
        tree.SetLayoutSize(300, 320);
        // Runs the same build, count, assign and draw steps a normal layout would. This sets the
        // scroll bar's range.
        tree.BuildNodePorts();
        tree.CalcVisibleNodes();
        tree.AssignNodePorts();
        tree.RenderTree();
        QScrollBar *bar = form.TreeScrollBar;
        // With twenty rows and a page of 10, the maximum is 20 - 10 = 10.
        QCOMPARE(bar->maximum(), 10);
        QCOMPARE(tree.ScrollPage(), 10);  // a page is the row ports less one
        // Up at 0 stays at 0.
        QTest::keyClick(&form, Qt::Key_Up);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(&form, Qt::Key_Down);
        QCOMPARE(bar->value(), 1);
        // PageDown from 1 would reach 11, which is clamped to the maximum of 10.
        QTest::keyClick(&form, Qt::Key_PageDown);
        QCOMPARE(bar->value(), 10);
        // Down at the maximum stays at 10.
        QTest::keyClick(&form, Qt::Key_Down);
        QCOMPARE(bar->value(), 10);
        // PageUp from 10 goes back to 0.
        QTest::keyClick(&form, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        // The scroll buttons move one row, as the arrow keys do.
        form.TreeScrollDownButton->click();
        QCOMPARE(bar->value(), 1);
        form.TreeScrollUpButton->click();
        QCOMPARE(bar->value(), 0);
    }

    // The date popup has one hidden 24 by 24 cell for each day from 1 to 31, and no cell at index
    // 0. Today's button fills the chosen date box and the shown entry with today's date, then
    // closes the popup.
    void datePopupHasADayCellPerDayAndATodayButton()
    {
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        // Checks each day cell's parent, size, text, "Tag" property and font.
        for (int d = 1; d <= 31; ++d) {
            TDayCell *cell = form.DateShapes[d];
            QVERIFY(cell);
            QCOMPARE(cell->parentWidget(), form.DayArea);
            QCOMPARE(cell->size(), QSize(24, 24));
            QCOMPARE(cell->Label()->text(), QString::number(d));
            QCOMPARE(cell->Label()->property("Tag").toInt(), d);
            // As large as 18 pixels, small enough that two digits keep
            // a margin in the cell.
            QVERIFY(cell->Label()->font().pixelSize() <= 18 && cell->Label()->font().pixelSize() >= 10);
            // Two digits at most 18 pixels wide leave a margin of 3 pixels on each side of a
            // 24-pixel cell.
            QVERIFY(QFontMetrics(cell->Label()->font()).horizontalAdvance(QStringLiteral("28")) <= 24 - 6);
            QVERIFY(cell->Label()->font().bold());
            QVERIFY(cell->isHidden());
        }
        // Day numbers start at 1, so index 0 holds no cell.
        QVERIFY(!form.DateShapes[0]);

        // The first entry is shown in the editor.
        form.PageTabs->setCurrentIndex(PageCoins);
        // The entry at the current row is the one the editor shows after entering Coins.
        tCoinInfo *coin = form.State.CurrCoinList[static_cast<size_t>(form.State.CoinGridRow)];
        // The popup writes into its placement target, here the sell date box.
        form.DatePopup->PlacementTarget = form.SellDateBox;
        form.DatePopup->show();
        // Today's button sets the date parts, writes the box and closes the popup.
        form.TodayButton->click();
        const QDate today = QDate::currentDate();
        for (const auto *part : {&form.PurchasedYY, &form.PurchasedMM, &form.PurchasedDD})
            QCOMPARE((*part)[0], (*part)[1]);
        // Index 0 and index 1 of each date part are equal, and they hold today's year, month and
        // day.
        QCOMPARE(int(form.PurchasedYY[0]), today.year());
        QCOMPARE(int(form.PurchasedMM[1]), today.month());
        QCOMPARE(int(form.PurchasedDD[1]), today.day());
        QVERIFY(!form.DatePopup->isVisible());
        // The month was drawn with today in it, the date went into the box
        // it was opened for, and from there into the entry.
        QVERIFY(!form.DateShapes[today.day()]->isHidden());
        // The sell box shows today's date, and the entry's sell date follows it.
        QCOMPARE(form.SellDateBox->text(), DateOrBlank(DateToDay(today)));
        QCOMPARE(coin->SellDate, DateToDay(today));
        QCOMPARE(coin->BuyDate, 0);
    }

    // selected is the item's state. fill is the background colour the delegate must paint for that
    // state.
    void reportListItemsArePaintedBlueWhenSelected_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("selected") << true << ReportItemSelectedColor;
        QTest::newRow("not selected") << false << ReportItemColor;
    }
    // Paints one report item into an image that starts green. The whole item area must take the
    // state's fill colour. Somewhere there must be text in white when selected or black otherwise,
    // and the column at x 3 must hold no text.
    void reportListItemsArePaintedBlueWhenSelected()
    {
        QFETCH(bool, selected);
        QFETCH(QColor, fill);
        QListWidget list;
        list.addItem(QStringLiteral("Inventory"));
        // A delegate used on its own, painting straight onto the image's painter.
        TReportItemDelegate delegate;
        QImage image(200, 30, QImage::Format_RGB32);
        // Green is neither fill colour, so any pixel the delegate does not paint stays green and
        // fails the corner checks.
        image.fill(Qt::green);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        // Only the selected flag decides the state, so the delegate's colours depend on it alone.
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        delegate.paint(&p, option, list.model()->index(0, 0));
        p.end();
        // The top-left and bottom-right corners both carry the fill, which shows the whole
        // rectangle is covered.
        QCOMPARE(image.pixelColor(1, 1), fill);
        QCOMPARE(image.pixelColor(199, 29), fill);
        // The text starts after the two blanks and shows in the other colour.
        const QColor ink = selected ? Qt::white : Qt::black;
        bool inked = false;
        // Searches for any pixel of the text colour, which shows the text was drawn.
        for (int x = 0; x < 200 && !inked; ++x)
            for (int y = 0; y < 30 && !inked; ++y)
                inked = image.pixelColor(x, y) == ink;
        QVERIFY(inked);
        // The column at x 3 is plain fill from top to bottom, so the text starts further right.
        for (int y = 0; y < 30; ++y)
            QCOMPARE(image.pixelColor(3, y), fill);
    }

    // Checking the favourite box marks the series as a favourite, marks the data as modified, asks
    // once for a new caption, and lists the series in the favourites menu. Toggling the legend box
    // then redraws the open real-size view.
    void favoriteBoxMarksTheSeries()
    {
        Fixture f = MakeFixture();
        int captions = 0;
        // Counts the requests to update the main caption.
        QObject::connect(f.Form->State.Events.get(), &tStateEvents::SetMainCaption, [&] { ++captions; });
        // setChecked runs the box's handler, just as a click would.
        f.Form->FavoriteBox->setChecked(true);
        QVERIFY(f.Series->Favorite);
        QVERIFY(f.Form->State.DataModified);
        QCOMPARE(captions, 1);
        // The "Favorite series" menu lists it.
        QStringList favorites;
        for (const QAction *a : f.Form->FavoriteSeriesMenu->actions())
            favorites << a->text();
        QVERIFY2(favorites.contains(QStringLiteral("United States")), qPrintable(favorites.join(QLatin1Char(','))));
        // The legend box redraws the real-size view that is open.
        f.Series->CoinShape = 1;
        // A shape and a size, which the real-size view needs in order to show the series.
        f.Series->Measure1 = 19.05f;
        // Opens the real-size view in the image panel.
        f.Form->ViewSizeBtn->click();
        QVERIFY(!f.Form->ImagePanel->isHidden());
        f.Form->BigLabel->setText(QStringLiteral("stale"));
        // Flips the legend box whatever its current state. The redraw replaces "stale" with text
        // starting " Size: ".
        f.Form->LegendCheckBox->setChecked(!f.Form->LegendCheckBox->isChecked());
        QVERIFY(f.Form->BigLabel->text().startsWith(QStringLiteral(" Size: ")));
        QVERIFY(!f.Form->ImagePanel->isHidden());
    }

    // Clicks on the next-series label, the selected label and the obverse caption copy to the
    // clipboard only in maintainer mode. The obverse caption also needs the deferred start-up to
    // have run. On Pricing, a click on the selected label opens the paste-price form instead of
    // copying.
    void maintainerLabelsCopyOnlyInMaintainerMode()
    {
        Fixture f = MakeFixture();
        TMainForm &form = *f.Form;
        // The next-series number the label copies, as plain digits.
        form.StatsPanel->Totaler.NextSeries = 352017;
        f.Series->Obverse = QStringLiteral("~cent.jpg");
        f.Series->Country = 352;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A known value, so a click that copies nothing is easy to spot.
        clipboard->setText(QStringLiteral("untouched"));

        // Outside maintainer mode neither click changes the clipboard.
        QTest::mouseClick(form.NextSeriesLabel, Qt::LeftButton);
        QTest::mouseClick(form.SelectedLabel, Qt::LeftButton);
        QCOMPARE(clipboard->text(), QStringLiteral("untouched"));

        // The flag is read at each click, so setting it here is enough.
        form.State.MaintainerMode = true;
        QTest::mouseClick(form.NextSeriesLabel, Qt::LeftButton);
        QCOMPARE(clipboard->text(), QStringLiteral("352017"));
        QTest::mouseClick(form.SelectedLabel, Qt::LeftButton);
        // On Series the selected label copies a text that starts with the series number, here
        // "AddNode(352001,".
        QCOMPARE(clipboard->text(), QStringLiteral("AddNode(352001,"));
        // The form does not exist until the first maintainer click on Pricing.
        QVERIFY(!form.PastePriceForm);
        form.PageTabs->setCurrentIndex(PagePricing);
        QTest::mouseClick(form.SelectedLabel, Qt::LeftButton);
        QVERIFY(form.PastePriceForm && form.PastePriceForm->isVisible());

        // The picture captions answer clicks once the deferred start-up ran.
        clipboard->setText(QStringLiteral("untouched"));
        // Before the deferred start-up the caption ignores the click.
        QTest::mouseClick(form.ObverseLabel, Qt::LeftButton);
        QCOMPARE(clipboard->text(), QStringLiteral("untouched"));
        // Runs the start-up with no collection to open, so the welcome slot only records its call.
        form.CommandLine.clear();
        form.StartupTimerTimeout();
        QTest::mouseClick(form.ObverseLabel, Qt::LeftButton);
        // The copied text is the path fullpath builds for the obverse picture of country 352. It
        // ends with the file name without its leading "~".
        QCOMPARE(clipboard->text(), fullpath(form.State, QStringLiteral("~cent.jpg"), 352, true, false));
        QVERIFY(clipboard->text().endsWith(QStringLiteral("cent.jpg")));
    }
};

// Creates the application object that the widgets need and runs every private slot as a test. The
// moc include after it gives this file's Q_OBJECT class its meta-object code.
QTEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
