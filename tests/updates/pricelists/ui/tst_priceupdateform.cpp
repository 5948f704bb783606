/*
 * End-to-end tests of the price-list update window against a loopback FTP server. The fixture
 * builds a state with three countries, local lists and working folders. It records the reload,
 * resort, render, status-text and save events. The server serves dates and lists from /Prices7,
 * and a decoy dates file sits below its login folder. Each test opens the window with a retry
 * clock it can inspect and waits until the server dates have been fetched, which is when the
 * Update button enables. It then presses buttons and waits for the machine to stop being busy
 * before checking captions, files, settings, the server's command record and the program log.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/program/settings.h"
#include "support/recordingstores.h"
#include "core/model/dates.h"
#include "core/program/log.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/downloadfixtures.h"
#include "support/ftpserver.h"
#include "support/scriptedui.h"
#include "updates/pricelists/ui/countrychecklist.h"
#include "updates/pricelists/ui/priceupdateform.h"

namespace {

// The update server's account as the program has it built in.
const QString ServerUser = QStringLiteral("orvanta");
const QString ServerPassword = QStringLiteral("Qm#tw27v84");

// Country IDs, used as indexes into the per-country date and modified arrays and as the entries of
// the PLU setting.
const int Belgium = 40;
const int UnitedStates = 1;
const int CanadaPaper = 301;

// Builds a dates file as the server serves it: CountryTableSize slots of one little-endian 32-bit
// day number each, with -1 (all bits set) for a country absent from the map. For example, {40: d}
// gives 4 × CountryTableSize bytes with d at byte offset 160.
QByteArray PriceDates(const std::map<int, int> &dates)
{
    QByteArray out;
    for (int i = 0; i < CountryTableSize; ++i) {
        const auto it = dates.find(i);
        const quint32 v = static_cast<quint32>(it == dates.end() ? -1 : it->second);
        for (int b = 0; b < 4; ++b)
            out.append(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    return out;
}

// Dates go through the program's own day numbering, so they compare with the values the window
// stores and reads.
int Day(int y, int m, int d)
{
    return DateToDay(QDate(y, m, d));
}

// A program state with three countries and working folders, the hooks of
// the price lists, tree and settings recorded, and a server whose account
// lands in /home, where a decoy Prices7 waits for a client that goes there.
struct Fixture {
    QTemporaryDir dir;
    tMainState s;
    // Held by pointer so a test can destroy the server and leave nothing listening on its port.
    std::unique_ptr<LoopbackFtpServer> server;
    tScriptedUi messages{tScriptedUi::tUnscripted::FirstButton};
    // The clock passed to the window for its pauses between retries; tests read how many pauses
    // were taken and how far time advanced, instead of waiting.
    FakeRetryClock clock;

    // One entry per ReloadCountryPrices event, in the order the update reloaded the countries.
    std::vector<int> reloads;
    QList<QByteArray> reloadedBytes;  // the local price list each reload found
    int resorts = 0;
    int renders = 0;
    int newTypeChecks = 0;
    int saves = 0;
    RecordingSettings settings;  // "PLU", the lists the last download fetched
    // What an earlier download stored.
    void SetPlu(const QString &v) { settings.Seed(QStringLiteral("PLU"), v); }
    QString Plu() const { return ReadRegString(QStringLiteral("PLU"), QString()); }
    // Counts writes of PLU, so a test can tell a value left alone from one rewritten with the same
    // text.
    qsizetype PluWrites() const { return settings.Writes.count(QStringLiteral("PLU")); }

    explicit Fixture(LoopbackFtpServer::Options options = {})
    {
        // Logging is switched on and the log emptied so a test sees only what this window logged;
        // the destructor switches it off again.
        LogMode = true;
        LogList.clear();
        const QString root = dir.path() + QLatin1Char('/');
        s.PricesRedirect = root + QStringLiteral("Prices/");
        s.CountriesRedirect = root + QStringLiteral("Countries/");
        s.BackupsRedirect = root + QStringLiteral("Backups/");
        s.OtherRedirect = root + QStringLiteral("Other/");
        QDir().mkpath(s.OtherRedirect);
        // -1 is no local list date. Only Belgium and Canada Paper get one, so United States has no
        // local date to compare with the server's.
        s.PricesDatesArray.fill(-1);
        s.PricesDatesArray[Belgium] = Day(2023, 1, 1);
        s.PricesDatesArray[CanadaPaper] = Day(2024, 6, 1);
        // The country list's own order: by continent, coins before paper.
        AddCountry(UnitedStates, QStringLiteral("United States"), 1, false);
        AddCountry(CanadaPaper, QStringLiteral("Canada Paper"), 1, true, QStringLiteral("Canada"));
        AddCountry(Belgium, QStringLiteral("Belgium"), 4, false);

        // Belgium's local list is spelt .OVP and the United States one .ovp, so a download has to
        // replace a file whose name differs only in case.
        WriteFixtureFile(s.PricesRedirect + QStringLiteral("Belgium.OVP"), PriceListFixture(Belgium, Day(2023, 1, 1), 'o'));
        WriteFixtureFile(s.PricesRedirect + QStringLiteral("United States.ovp"), PriceListFixture(UnitedStates, 0, 'o'));

        QObject::connect(s.Events.get(), &tStateEvents::ReloadCountryPrices, [this](int country) {
            reloads.push_back(country);
            // The reload reads whatever name the local folder actually holds, matched without
            // case, so it sees the list the download left there.
            const QString name = country == Belgium ? QStringLiteral("Belgium.OVP") : QStringLiteral("United States.OVP");
            reloadedBytes << ReadFixtureFile(s.PricesRedirect + platform::findEntryIgnoreCase(s.PricesRedirect, name));
            // Reading lists afresh used to clear every country's mark.
            s.PricesModifiedArray.fill(false);
        });
        QObject::connect(s.Events.get(), &tStateEvents::ResortPrices, [this] { ++resorts; });
        QObject::connect(s.Events.get(), &tStateEvents::RenderTree, [this] { ++renders; });
        // The search of the catalogue for new series says so on the status line.
        QObject::connect(s.Events.get(), &tStateEvents::SetStatusText, [this](const QString &text) {
            // Only this exact status text counts as a search for new series.
            if (text == QStringLiteral("Checking for new types..."))
                ++newTypeChecks;
        });
        QObject::connect(s.Events.get(), &tStateEvents::SavePricesToFile, [this] { ++saves; });

        // The account logs in to /home, so a client that does not change folder from the root
        // would read the decoy dates (Belgium in 2001).
        options.user = ServerUser;
        options.password = ServerPassword;
        options.loginFolder = QStringLiteral("/home");
        server = std::make_unique<LoopbackFtpServer>(options);
        s.UpdateServerHost = server->host();
        server->putFile(QStringLiteral("home/Prices7/PriceDates.Dat"), PriceDates({{Belgium, Day(2001, 1, 1)}}));
        // Belgium's and United States' server lists are newer than the local ones, while Canada
        // Paper's date equals the local date.
        server->putFile(QStringLiteral("Prices7/PriceDates.Dat"),
                        PriceDates({{Belgium, Day(2024, 9, 1)}, {UnitedStates, Day(2024, 9, 2)}, {CanadaPaper, Day(2024, 6, 1)}}));
        server->putFile(QStringLiteral("Prices7/Belgium.OVP"), PriceListFixture(Belgium, Day(2024, 9, 1), 'B'));
        server->putFile(QStringLiteral("Prices7/Belgium.OVCD"), QByteArray(300, 'b'));
        server->putFile(QStringLiteral("Prices7/United States.OVP"), PriceListFixture(UnitedStates, Day(2024, 9, 2), 'U'));
        // Two spellings of the United States list; which one the client fetches depends on the
        // look-up in the listing, which ServerUnitedStates repeats.
        server->putFile(QStringLiteral("Prices7/UNITED STATES.OVP"), PriceListFixture(UnitedStates, Day(2024, 9, 3), 'V'));
        server->putFile(QStringLiteral("Prices7/United States.OVCD"), QByteArray(200, 'u'));
        server->putFile(QStringLiteral("Prices7/Canada Paper.OVP"), PriceListFixture(CanadaPaper, Day(2024, 6, 1), 'C'));
    }
    ~Fixture() { LogMode = false; }

    // The description defaults to the name, and Path points into the Countries folder, where a
    // downloaded structure file lands.
    void AddCountry(int id, const QString &name, int continent, bool paper, const QString &description = {})
    {
        auto c = std::make_unique<tCountryInfo>();
        c->CountryID = id;
        c->Name = name;
        c->Description = description.isEmpty() ? name : description;
        c->Continent = continent;
        c->IsPaper = paper;
        c->Path = s.CountriesRedirect + name + QStringLiteral(".OVCD");
        s.CountryList.push_back(std::move(c));
    }

    // The spelling of the United States list that a look-up in the server's
    // own listing picks: the later of the two.
    QByteArray ServerUnitedStates() const
    {
        // A separate client logs in, changes to /Prices7 and lets FindInListing correct the case
        // of the name from the listing. The file of that name is then read straight from the
        // server's folder.
        auto client = platform::newCurlFtpClient();
        platform::FtpAccount a{server->host(), 21, ServerUser, ServerPassword};
        client->connectTo(a, {});
        client->changeDir(QStringLiteral("/Prices7"));
        QString name = QStringLiteral("united states.ovp");
        FindInListing(client->list(), name);
        return ReadFixtureFile(server->root() + QStringLiteral("/Prices7/") + name);
    }
};

// Rows and date labels are found by object names that carry the country ID.
QCheckBox *Row(QWidget *form, int country)
{
    return form->findChild<QCheckBox *>(QStringLiteral("ItemCheckBox%1").arg(country));
}

QLabel *DateLabel(QWidget *form, int country)
{
    return form->findChild<QLabel *>(QStringLiteral("ItemLabel%1").arg(country));
}

QPushButton *Button(QWidget *form, const char *name)
{
    return form->findChild<QPushButton *>(QString::fromLatin1(name));
}

QString Status(QWidget *form)
{
    // Label1 is the window's status line.
    return form->findChild<QLabel *>(QStringLiteral("Label1"))->text();
}

// Shows the window and waits for the server's dates.
bool ShowAndWaitForDates(TPriceUpdateForm *form)
{
    form->show();
    // The Update button enables once the dates fetch has ended, with or without dates; the wait
    // allows up to 20 s.
    return QTest::qWaitFor([&] { return Button(form, "UpdateButton")->isEnabled(); }, 20000);
}

bool WaitForUpdate(TPriceUpdateForm *form)
{
    return QTest::qWaitFor([&] { return !form->Machine().Busy(); }, 60000);
}

} // namespace

class tst_PriceUpdateForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A US English locale makes dates appear as M/D/YYYY, which the expected texts use.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void showsServerDatesAndPreChecksTheLastUpdate()
    {
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        // PLU holds the countries of the last download. It pre-checks Belgium and Canada Paper,
        // and 999 matches no row.
        f.SetPlu(QStringLiteral("40,301,999"));
        TPriceUpdateForm form(f.s, nullptr, f.clock.clock());
        QVERIFY(Row(&form, Belgium)->isChecked());
        QVERIFY(Row(&form, CanadaPaper)->isChecked());
        QVERIFY(!Row(&form, UnitedStates)->isChecked());
        // Suggest stays off until the server dates are known.
        QVERIFY(!Button(&form, "SuggestBtn")->isEnabled());
        QVERIFY(ShowAndWaitForDates(&form));
        QCOMPARE(Status(&form), QStringLiteral("2 items selected"));

        // The dates of the real /Prices7, not of the decoy below /home.
        QCOMPARE(form.Machine().ServerDates()[Belgium], Day(2024, 9, 1));
        QCOMPARE(DateLabel(&form, Belgium)->text(), QStringLiteral("9/1/2024"));
        // A red date marks a server list newer than the local one. Canada Paper's equal dates stay
        // black and get no tooltip.
        QCOMPARE(DateLabel(&form, Belgium)->palette().color(QPalette::WindowText), QColor(0xFFFF0000));
        QCOMPARE(Row(&form, Belgium)->toolTip(),
                 QStringLiteral("Current price list: 1/1/2023   Available price list: 9/1/2024"));
        QCOMPARE(DateLabel(&form, CanadaPaper)->palette().color(QPalette::WindowText), QColor(0xFF000000));
        QVERIFY(Row(&form, CanadaPaper)->toolTip().isEmpty());

        // Suggest checks the rows whose server list is newer: Belgium (9/1/2024 against 1/1/2023)
        // and United States (no local date), but not Canada Paper (same date).
        Button(&form, "SuggestBtn")->click();
        QVERIFY(Row(&form, Belgium)->isChecked());
        QVERIFY(Row(&form, UnitedStates)->isChecked());
        QVERIFY(!Row(&form, CanadaPaper)->isChecked());
        Button(&form, "SelectPaperBtn")->click();
        QCOMPARE(Status(&form), QStringLiteral("1 item selected"));
        Button(&form, "SelectNoneBtn")->click();
        QCOMPARE(Status(&form), QStringLiteral("0 items selected"));

        // Rows walk in caption order: every coin country before any paper one.
        QStringList order;
        // ItemList holds the rows in the order they are processed, which is also the order the
        // tests expect for reloads.
        for (const auto &item : form.ItemList())
            order << item->ItemCheckBox->text();
        QCOMPARE(order, (QStringList{QStringLiteral("Coins: Belgium"), QStringLiteral("Coins: United States"),
                                     QStringLiteral("Paper: Canada")}));
        // One bar per group: North American coins, its paper money, Europe.
        QCOMPARE(form.findChildren<TGroupBar *>().size(), 3);
    }

    void fullUpdateOfTwoCountries()
    {
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        // PLU "1,40" pre-checks United States and Belgium.
        f.SetPlu(QStringLiteral("1,40"));
        TPriceUpdateForm *form = OpenPriceUpdateForm(f.s, nullptr, f.clock.clock());
        QPointer<TPriceUpdateForm> alive(form);
        QVERIFY(ShowAndWaitForDates(form));
        // The menu command opens one window at most.
        QCOMPARE(OpenPriceUpdateForm(f.s, nullptr), form);
        QVERIFY(PriceUpdateInUse);
        // Read before the update, since which of the two server spellings arrives is decided by
        // the listing.
        const QByteArray expectedUS = f.ServerUnitedStates();
        // Commands from the dates fetch are left out, so the checks below see only the update's
        // commands.
        const qsizetype before = f.server->commands().size();

        Button(form, "UpdateButton")->click();
        // Update disables itself while the run is in progress.
        QVERIFY(!Button(form, "UpdateButton")->isEnabled());
        QVERIFY(WaitForUpdate(form));

        QCOMPARE(Status(form), QStringLiteral("Update complete."));
        QCOMPARE(Row(form, Belgium)->text(), QStringLiteral("Coins: Belgium (Done)"));
        // A finished row's caption turns bold.
        QVERIFY(Row(form, Belgium)->font().bold());
        QCOMPARE(Row(form, UnitedStates)->text(), QStringLiteral("Coins: United States (Done)"));
        QCOMPARE(Row(form, CanadaPaper)->text(), QStringLiteral("Paper: Canada"));
        QVERIFY(Button(form, "UpdateButton")->isEnabled());

        // Both lists arrived, each reload saw its new list, in caption order.
        QCOMPARE(f.reloads, (std::vector<int>{Belgium, UnitedStates}));
        QCOMPARE(f.reloadedBytes.value(0), PriceListFixture(Belgium, Day(2024, 9, 1), 'B'));
        QCOMPARE(f.reloadedBytes.value(1), expectedUS);
        // The United States list replaced the local one spelt in another case.
        QCOMPARE(QDir(f.s.PricesRedirect).entryList(QDir::Files),
                 (QStringList{QStringLiteral("Belgium.OVP"), QStringLiteral("United States.ovp")}));
        QCOMPARE(ReadFixtureFile(f.s.CountriesRedirect + QStringLiteral("Belgium.OVCD")), QByteArray(300, 'b'));
        QCOMPARE(f.s.PricesDatesArray[Belgium], Day(2024, 9, 1));
        const platform::IniFile ini(f.s.OtherRedirect + QStringLiteral("PriceDates.ini"));
        QCOMPARE(ini.readString(QStringLiteral("Price Dates"), QStringLiteral("Belgium")), QStringLiteral("9/1/2024"));
        QVERIFY(ini.valueExists(QStringLiteral("Price Dates"), QStringLiteral("United States")));
        QCOMPARE(f.Plu(), QStringLiteral("40,1"));
        // The run first backs up the price folder into a numbered zip in the Backups folder.
        QVERIFY(QFile::exists(f.s.BackupsRedirect + QStringLiteral("Price Files_1.zip")));
        QCOMPARE(f.renders, 1);
        // No transfer failed, so no pause between retries was taken.
        QCOMPARE(f.clock.sleeps.load(), 0);

        // The server saw the folder changed from its root, and the password
        // only in the login.
        const QStringList commands = f.server->commands().mid(before);
        QVERIFY(commands.contains(QStringLiteral("CWD /Prices7")));
        QVERIFY(commands.contains(QStringLiteral("RETR United States.OVCD")));
        // A command carrying the password must be the PASS line itself.
        for (const QString &c : commands)
            if (c.contains(ServerPassword))
                QCOMPARE(c, QStringLiteral("PASS ") + ServerPassword);
        // The log holds every request's URL, and never the account.
        QVERIFY(!LogList.filter(QStringLiteral("RETR ftp://127.0.0.1:")).isEmpty());
        for (const QString &line : LogList) {
            // No log line may carry the user name or any part of the password.
            QVERIFY2(!line.contains(QStringLiteral("Qm")) && !line.contains(ServerUser), qPrintable(line));
        }

        // A structure file arrived: closing offers the new series, once.
        form->close();
        // The window is deleted after it closes, not during close(), so the pointer is polled
        // until it clears.
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(f.newTypeChecks, 1);
        QVERIFY(!PriceUpdateInUse);
        // The global window pointer is cleared, so the next menu command builds a new window.
        QVERIFY(!PriceUpdateForm);
    }

    void aFileFailingFiveTimesIsMarkedFailed()
    {
        LoopbackFtpServer::Options o;
        // The server refuses every RETR of Belgium's price list.
        o.failRetr = QStringList{QStringLiteral("Belgium.OVP")};
        Fixture f(o);
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        f.SetPlu(QStringLiteral("1,40"));
        TPriceUpdateForm form(f.s, nullptr, f.clock.clock());
        QVERIFY(ShowAndWaitForDates(&form));
        QSignalSpy status(&form.Machine(), &tPriceUpdateMachine::StatusText);
        Button(&form, "UpdateButton")->click();
        QVERIFY(WaitForUpdate(&form));

        QCOMPARE(Row(&form, Belgium)->text(), QStringLiteral("Coins: Belgium (Failed)"));
        QCOMPARE(Row(&form, UnitedStates)->text(), QStringLiteral("Coins: United States (Done)"));
        const QStringList commands = f.server->commands();
        // Five attempts and then the country is given up; its structure file is not tried after
        // its list failed.
        QCOMPARE(commands.count(QStringLiteral("RETR Belgium.OVP")), 5);
        QVERIFY(!commands.contains(QStringLiteral("RETR Belgium.OVCD")));
        QStringList texts;
        for (const auto &args : status)
            texts << args.at(0).toString();
        for (int n = 1; n <= 5; ++n)
            QVERIFY2(texts.contains(QStringLiteral("Updating Belgium (Retry %1)").arg(n)), qPrintable(texts.join(QLatin1Char('|'))));
        // Four pauses between the attempts, and the fifth, started by the
        // last failure, held back the next country's first attempt.
        QCOMPARE(f.clock.sleeps.load(), 5);
        // Each pause advances the clock by 3000 ms, so five pauses give 5 × 3000 = 15000.
        QCOMPARE(f.clock.now.load(), qint64(5 * 3000));
        // The old list stays, its date is not recorded, it is reloaded all
        // the same, and it counts as processed.
        QCOMPARE(ReadFixtureFile(f.s.PricesRedirect + QStringLiteral("Belgium.OVP")),
                 PriceListFixture(Belgium, Day(2023, 1, 1), 'o'));
        QCOMPARE(f.s.PricesDatesArray[Belgium], Day(2023, 1, 1));
        QCOMPARE(f.reloads, (std::vector<int>{Belgium, UnitedStates}));
        // Belgium is recorded in PLU despite its failure, ahead of United States in row order.
        QCOMPARE(f.Plu(), QStringLiteral("40,1"));
        QCOMPARE(Status(&form), QStringLiteral("Update complete."));
    }

    void stoppingMidUpdate_data()
    {
        QTest::addColumn<bool>("byDone");
        QTest::newRow("Done pressed") << true;
        // The same stop, once by pressing Done and once by closing the window.
        QTest::newRow("window closed") << false;
    }
    void stoppingMidUpdate()
    {
        QFETCH(bool, byDone);
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        f.SetPlu(QStringLiteral("1,40,301"));
        TPriceUpdateForm *form = OpenPriceUpdateForm(f.s, nullptr, f.clock.clock());
        QPointer<TPriceUpdateForm> alive(form);
        QVERIFY(ShowAndWaitForDates(form));
        QStringList texts;
        QStringList captions;
        // The form is the connection's context, so the handler disconnects when the window is
        // deleted. Posting the press through the queue lets it arrive after the machine has
        // started Belgium's transfer, as a user's click would.
        connect(&form->Machine(), &tPriceUpdateMachine::StatusText, form, [&, form](const QString &t) {
            texts << t;
            // The user's press reaches the window through its event queue,
            // while Belgium's price list is on its way.
            if (t == QStringLiteral("Updating Belgium (1 of 3)"))
                QMetaObject::invokeMethod(form, [&, form] {
                    if (byDone)
                        Button(form, "OKbutton")->click();
                    else
                        form->close();
                    // The window stays while its transfer runs.
                    QVERIFY(alive);
                }, Qt::QueuedConnection);
        });
        // Records the caption of each row as the machine reports it finished.
        connect(&form->Machine(), &tPriceUpdateMachine::RowFinished, form,
                [&, form](int row, bool) { captions << form->ItemList()[static_cast<size_t>(row)]->ItemCheckBox->text(); });
        Button(form, "UpdateButton")->click();
        // The window deletes itself once the running transfer is over; the wait allows up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 60000);

        // The running country finished (its price list, caption, date and
        // reload) without starting its structure file; no other started.
        QCOMPARE(captions, QStringList{QStringLiteral("Coins: Belgium (Done)")});
        QCOMPARE(f.reloads, std::vector<int>{Belgium});
        QCOMPARE(f.reloadedBytes.value(0), PriceListFixture(Belgium, Day(2024, 9, 1), 'B'));
        QCOMPARE(f.s.PricesDatesArray[Belgium], Day(2024, 9, 1));
        QCOMPARE(texts.last(), QStringLiteral("Update complete."));
        // PLU keeps only the country processed before the stop.
        QCOMPARE(f.Plu(), QStringLiteral("40"));
        const QStringList commands = f.server->commands();
        QVERIFY(!commands.contains(QStringLiteral("RETR Belgium.OVCD")));
        QVERIFY(!commands.contains(QStringLiteral("RETR United States.OVP")));
        QCOMPARE(f.newTypeChecks, 0);
    }

    void noConnection()
    {
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        f.server.reset();  // nothing listens on its port any more
        f.SetPlu(QStringLiteral("40"));
        TPriceUpdateForm form(f.s, nullptr, f.clock.clock());
        // The dates fetch fails, yet the Update button still enables, so the window stays usable.
        QVERIFY(ShowAndWaitForDates(&form));
        // No server dates: nothing shown, nothing red.
        QVERIFY(DateLabel(&form, Belgium)->isHidden());
        QVERIFY(Row(&form, Belgium)->toolTip().isEmpty());
        QSignalSpy status(&form.Machine(), &tPriceUpdateMachine::StatusText);
        Button(&form, "UpdateButton")->click();
        QVERIFY(WaitForUpdate(&form));
        QStringList texts;
        for (const auto &args : status)
            texts << args.at(0).toString();
        // Six connection attempts in all, each announced, then the failure text.
        QCOMPARE(texts, (QStringList{QStringLiteral("Connecting to server..."), QStringLiteral("Connecting to server (Retry 1)"),
                                     QStringLiteral("Connecting to server (Retry 2)"), QStringLiteral("Connecting to server (Retry 3)"),
                                     QStringLiteral("Connecting to server (Retry 4)"), QStringLiteral("Connecting to server (Retry 5)"),
                                     QStringLiteral("Could not connect to the server")}));
        QCOMPARE(f.clock.sleeps.load(), 4);
        // PLU is written once, and empty: the failed run leaves no list of fetched countries
        // behind.
        QCOMPARE(f.PluWrites(), 1);
        QCOMPARE(f.Plu(), QString());
        QVERIFY(f.reloads.empty());
        // After the failure, the controls are live again for another try.
        QVERIFY(Button(&form, "UpdateButton")->isEnabled());
        QVERIFY(Button(&form, "SelectAllBtn")->isEnabled());
    }

    void datesFileProblems_data()
    {
        QTest::addColumn<bool>("shortFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("the server's file is short") << true << QStringLiteral("is incomplete");
        QTest::newRow("the local file cannot be replaced")
            << false << QStringLiteral("The file containing the list of price lists on the server could not be overwritten, "
                                       "You may not have access to write to this file.");
    }
    void datesFileProblems()
    {
        QFETCH(bool, shortFile);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        if (shortFile) {
            // A dates file shorter than the window expects, which it reports as incomplete.
            f.server->putFile(QStringLiteral("Prices7/PriceDates.Dat"), QByteArray(4000, '\1'));
        } else {
            // A file where the Other folder should be.
            f.s.OtherRedirect = f.dir.filePath(QStringLiteral("NotAFolder")) + QLatin1Char('/');
            WriteFixtureFile(f.dir.filePath(QStringLiteral("NotAFolder")), "x");
        }
        TPriceUpdateForm form(f.s, nullptr, f.clock.clock());
        QVERIFY(ShowAndWaitForDates(&form));
        // One message box reports the problem, answered with its first button since nothing is
        // scripted.
        QCOMPARE(f.messages.Messages.size(), size_t(1));
        QVERIFY2(f.messages.Messages[0].Text.contains(message), qPrintable(f.messages.Messages[0].Text));
        // The window opens without server dates, its controls live.
        QVERIFY(DateLabel(&form, Belgium)->isHidden());
        // Without a usable dates file, Belgium's server date reads 0.
        QCOMPARE(form.Machine().ServerDates()[Belgium], 0);
        QVERIFY(Button(&form, "OKbutton")->isEnabled());
        QVERIFY(Button(&form, "SuggestBtn")->isEnabled());
    }

    void closingWhileTheServerStallsGivesUpTheDates()
    {
        LoopbackFtpServer::Options o;
        // The server accepts the connection but never sends its greeting.
        o.mute = true;
        Fixture f(o);
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        TPriceUpdateForm *form = OpenPriceUpdateForm(f.s, nullptr, f.clock.clock());
        QPointer<TPriceUpdateForm> alive(form);
        // Waits until the server has recorded the client's arrival, so the dates fetch is surely
        // under way.
        QVERIFY(QTest::qWaitFor([&] { return !f.server->commands().isEmpty(); }, 10000));
        QVERIFY(form->Machine().Busy());
        form->close();
        QVERIFY(alive);  // not while the transfer runs
        // Without giving up, the wait for the greeting would last minutes.
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 15000);
    }

    void nothingCheckedStillBacksUp()
    {
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        // PLU "12" matches no row, so nothing is checked when Update is pressed.
        f.SetPlu(QStringLiteral("12"));
        TPriceUpdateForm form(f.s, nullptr, f.clock.clock());
        QVERIFY(ShowAndWaitForDates(&form));
        const int loginsBefore = f.server->commands().count(QStringLiteral("PASS ") + ServerPassword);
        Button(&form, "UpdateButton")->click();
        // With nothing checked, the run ends at once, yet it still makes the backup; it neither
        // logs in nor writes PLU.
        QVERIFY(!form.Machine().Busy());
        QVERIFY(QFile::exists(f.s.BackupsRedirect + QStringLiteral("Price Files_1.zip")));
        QCOMPARE(f.PluWrites(), 0);
        QCOMPARE(f.server->commands().count(QStringLiteral("PASS ") + ServerPassword), loginsBefore);
    }

    void unsavedPriceChanges_data()
    {
        // The scripted answer to the unsaved-prices question: save, don't save, or cancel, as the
        // rows name them. Cancel stops the run before its backup.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("runs");
        QTest::newRow("save") << 1 << 1 << true;
        QTest::newRow("don't save") << 2 << 0 << true;
        QTest::newRow("cancel") << 4 << 0 << false;
    }
    void unsavedPriceChanges()
    {
        QFETCH(int, answer);
        QFETCH(int, saves);
        QFETCH(bool, runs);
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        f.SetPlu(QStringLiteral("40"));
        // Canada Paper has unsaved changes but is not part of the run; Belgium has them and is
        // checked through PLU.
        f.s.PricesModifiedArray[CanadaPaper] = true;
        f.s.PricesModifiedArray[Belgium] = true;
        f.s.PricesModified = true;
        TPriceUpdateForm form(f.s, nullptr, f.clock.clock());
        QVERIFY(ShowAndWaitForDates(&form));
        // The reply is queued before the click, so the question asked by Update finds it.
        f.messages.reply(answer);
        Button(&form, "UpdateButton")->click();
        QVERIFY(WaitForUpdate(&form));
        QCOMPARE(f.messages.Messages.size(), size_t(1));
        QCOMPARE(f.saves, saves);
        QCOMPARE(QFile::exists(f.s.BackupsRedirect + QStringLiteral("Price Files_1.zip")), runs);
        // Only Belgium is checked, so a run means exactly one reload.
        QCOMPARE(f.reloads.size(), size_t(runs ? 1 : 0));
        // The reload reads Belgium afresh; Canada's unsaved changes keep
        // their mark whatever the reload did to it.
        QCOMPARE(f.s.PricesModifiedArray[Belgium], !runs);
        QVERIFY(f.s.PricesModifiedArray[CanadaPaper]);
        QVERIFY(f.s.PricesModified);
    }
    // Byte counts of the download bars: past the int range of a progress
    // bar they are scaled down, and a value out of range is held at an end.
    void byteProgressOnTheBar_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<int>("barMaximum");
        QTest::addColumn<int>("barValue");
        // G is 2^30, so 6 × G is past the int range of a progress bar.
        constexpr qint64 G = 1024LL * 1024 * 1024;
        QTest::newRow("small") << qint64(5) << qint64(10) << 10 << 5;
        QTest::newRow("negative value") << qint64(-1) << qint64(10) << 10 << 0;
        QTest::newRow("past the end") << qint64(20) << qint64(10) << 10 << 10;
        // 6 × 2^30 does not fit an int, so the maximum and value are shifted right by 2 here: 6 ×
        // 2^30 / 4 = 1610612736 fits, and half of it is 805306368.
        QTest::newRow("6 GB, half done") << 3 * G << 6 * G << int(6 * G >> 2) << int(3 * G >> 2);
        // An unknown size gives the range 0..0, which a QProgressBar shows as a busy indicator.
        QTest::newRow("unknown size") << qint64(7) << qint64(-1) << 0 << 0;
    }
    void byteProgressOnTheBar()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, maximum);
        QProgressBar bar;
        ShowByteProgress(&bar, value, maximum);
        QTEST(bar.maximum(), "barMaximum");
        QTEST(bar.value(), "barValue");
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(tst_PriceUpdateForm)
#include "tst_priceupdateform.moc"
