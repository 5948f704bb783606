/*
 * Tests the program-update logic: how versions are compared, how the notes file is parsed, how the
 * view shown to the user is built, and the whole check-and-download flow against a loopback FTP
 * server. The Fixture joins these into one tProgramUpdateMachine: a tMainState whose folders lie
 * in a temporary directory, a fake retry clock and the server. It records the machine's ShowFolder
 * calls and its CheckFinished and DownloadFinished results. Its Check and Download clear the last
 * result, start the machine and run the event loop until the matching signal arrives. Each flow
 * test builds its own Fixture, so server files, disk state and the clock's counts never carry over
 * between tests.
 */
#include <QtTest>

#include "core/program/log.h"
#include "platform/cp1252.h"
#include "support/downloadfixtures.h"
#include "support/ftpserver.h"
#include "updates/programupdate/programupdate.h"
#include "updates/programupdate/programupdatemachine.h"

namespace {

// Login credentials the loopback server is started with in the Fixture.
const QString ServerUser = QStringLiteral("orvanta");
const QString ServerPassword = QStringLiteral("Qm#tw27v84");

struct Fixture {
    QTemporaryDir dir;
    tMainState s;
    // Stands in for the pauses between connection attempts, so retries take no real time;
    // connectionIssue reads its sleeps count.
    FakeRetryClock clock;
    std::unique_ptr<LoopbackFtpServer> server;
    std::unique_ptr<tProgramUpdateMachine> machine;
    QStringList shownFolders;
    // Optional, so a result that has not arrived yet can be told apart from one that has; Check
    // and Download reset it before starting.
    std::optional<tUpdateView> checked;
    bool notesFound = false;
    std::optional<tUpdateView> downloaded;

    Fixture()
    {
        // Both folders lie inside the temporary directory, so everything written is removed with
        // the Fixture.
        s.OtherRedirect = dir.path() + QStringLiteral("/Other/");
        s.downloadsRedirect = dir.path() + QStringLiteral("/Downloads/");
        // The notes' versions are compared against this value: 1.6.0 reads as newer, 1.5.0 as up
        // to date.
        s.OVversionString = QStringLiteral("1.5.0");
        LoopbackFtpServer::Options o;
        o.user = ServerUser;
        o.password = ServerPassword;
        server = std::make_unique<LoopbackFtpServer>(o);
        // Later tests change s.UpdateServerHost after the machine is built and expect the next
        // Check to see the change.
        s.UpdateServerHost = server->host();
        machine = std::make_unique<tProgramUpdateMachine>(s, clock.clock());
        // Records the folder instead of opening it, so tests can check whether and where a folder
        // would have been shown.
        machine->ShowFolder = [this](const QString &folder) { shownFolders << folder; };
        QObject::connect(machine.get(), &tProgramUpdateMachine::CheckFinished, [this](const tUpdateView &v, bool found) {
            checked = v;
            notesFound = found;
        });
        QObject::connect(machine.get(), &tProgramUpdateMachine::DownloadFinished,
                         [this](const tUpdateView &v) { downloaded = v; });
    }
    bool Check()
    {
        checked.reset();
        machine->Check();
        // qWaitFor runs the event loop until the result arrives or 60 s pass, and returns false on
        // timeout, so a stalled machine fails the test instead of hanging it.
        return QTest::qWaitFor([&] { return checked.has_value(); }, 60000);
    }
    bool Download()
    {
        downloaded.reset();
        machine->Download();
        return QTest::qWaitFor([&] { return downloaded.has_value(); }, 60000);
    }
};

} // namespace

class tst_ProgramUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { LogMode = false; }

    void versions_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("available");
        QTest::addColumn<bool>("newer");
        QTest::newRow("later minor") << "1.5.0" << "1.6.0" << true;
        QTest::newRow("earlier major, later minor") << "2.0.0" << "1.5.0" << false;
        // Parts compare as numbers, not as text: 10 beats 9 even though "1" sorts before "9".
        QTest::newRow("numbers, not text") << "1.5.0" << "1.10.0" << true;
        QTest::newRow("ten against nine") << "1.10.0" << "1.9.9" << false;
        // Equal up to where current runs out does not count as newer (1.2 against 1.2.1 is false),
        // but a difference before that point decides (1.2 against 1.3.1 is true).
        QTest::newRow("runs out first") << "1.2" << "1.2.1" << false;
        QTest::newRow("longer current") << "1.2.1" << "1.2" << false;
        QTest::newRow("differs before running out") << "1.2" << "1.3.1" << true;
        QTest::newRow("equal") << "3.1.4" << "3.1.4" << false;
        QTest::newRow("build") << "3.1.4" << "3.1.5" << true;
        // A part that is not a number reads as 0: 1.x.0 acts as 1.0.0, below 1.1.0, and 1.beta.9
        // acts as 1.0.9, below 1.1.0.
        QTest::newRow("not a number reads 0") << "1.x.0" << "1.1.0" << true;
        QTest::newRow("not a number available") << "1.1.0" << "1.beta.9" << false;
        QTest::newRow("blanks around") << "1.1.0" << " 1.2.0 " << true;
        QTest::newRow("empty available") << "1.0.0" << "" << false;
        // 2147483648 does not fit a 32-bit int, yet it must still count as higher than 2147483647.
        QTest::newRow("big parts") << "1.2147483647.0" << "1.2147483648.0" << true;
    }
    void versions()
    {
        QFETCH(QString, current);
        QFETCH(QString, available);
        QTEST(programupdate::IsNewerVersion(current, available), "newer");
    }

    void notes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("notes");
        // The first line is the version; each later line keeps a single LF with any CR dropped,
        // and a break is added where the last line lacks one.
        QTest::newRow("CR LF") << QByteArray("1.6.0\r\nFaster reports\r\nNew charts\r\n") << "1.6.0"
                               << "Faster reports\nNew charts\n";
        QTest::newRow("LF, no final break") << QByteArray("1.6.0\nOne\nTwo") << "1.6.0" << "One\nTwo\n";
        QTest::newRow("one line") << QByteArray("1.6.0\r\n") << "1.6.0" << "";
        QTest::newRow("one line, no break") << QByteArray("1.6.0") << "1.6.0" << "";
        QTest::newRow("empty lines kept") << QByteArray("2.0\n\nAfter a gap\n") << "2.0" << "\nAfter a gap\n";
        // Bytes above 127 are read as cp1252, as the expected string shows.
        QTest::newRow("8-bit text") << QByteArray("2.0\nCaf\xe9 \x80 5\n") << "2.0" << QString::fromUtf8("Café € 5\n");
        QTest::newRow("empty") << QByteArray() << "" << "";
    }
    void notes()
    {
        QFETCH(QByteArray, bytes);
        const tUpdateNotes n = ParseUpdateNotes(bytes);
        QTEST(n.Version, "version");
        QTEST(n.Notes, "notes");
    }

    void views()
    {
        // A newer version sets both Newer and Sticker and a two-line heading; an equal one gives
        // the up-to-date heading; the body is the notes either way.
        const tUpdateView newer = NotesView(QStringLiteral("1.5.0"), {QStringLiteral("1.6.0"), QStringLiteral("x\n")});
        QVERIFY(newer.Newer && newer.Sticker);
        QCOMPARE(newer.Heading, QStringLiteral("Current version: 1.5.0\nAvailable version: 1.6.0"));
        QCOMPARE(newer.Body, QStringLiteral("x\n"));
        const tUpdateView same = NotesView(QStringLiteral("1.6.0"), {QStringLiteral("1.6.0"), QStringLiteral("x\n")});
        QVERIFY(!same.Newer && !same.Sticker);
        QCOMPARE(same.Heading, QStringLiteral("Your program is up-to-date"));
        QCOMPARE(same.Body, QStringLiteral("x\n"));
        // 50 of 200 is 25; a total of 0 gives 0 instead of dividing; more than the total stops at
        // 100.
        QCOMPARE(DownloadPercent(50, 200), 25);
        QCOMPARE(DownloadPercent(50, 0), 0);
        QCOMPARE(DownloadPercent(500, 200), 100);
    }

    void checkAndDownload()
    {
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        // The notes are found whatever their letter case: this test names the file "update
        // notes.TXT" and upToDateAndFailures names it "Update Notes.txt".
        f.server->putFile(QStringLiteral("Program/update notes.TXT"), "1.6.0\r\nFaster reports\r\n");
        // Old notes on disk never pass for the server's.
        WriteFixtureFile(f.machine->NotesPath(), "9.9.9\n");
        QVERIFY(f.Check());
        QVERIFY(f.notesFound);
        QVERIFY(f.checked->Newer);
        QCOMPARE(f.checked->Heading, QStringLiteral("Current version: 1.5.0\nAvailable version: 1.6.0"));
        QCOMPARE(f.checked->Body, QStringLiteral("Faster reports\n"));

        // The installer is missing: a download issue, nothing shown.
        QVERIFY(f.Download());
        QCOMPARE(f.downloaded->Heading, QStringLiteral("Download issue"));
        QCOMPARE(f.downloaded->Body, QStringLiteral("Orvanta was unable to download the file from the update server."));
        QVERIFY(!f.downloaded->Finished);
        QVERIFY(f.shownFolders.isEmpty());

        // A read-only installer of an earlier download is replaced.
        const QByteArray installer(70000, 'i');
        f.server->putFile(QStringLiteral("Program/OrvantaWindowsSetup.exe"), installer);
        // The old file is left readable only, and the download must still overwrite it.
        WriteFixtureFile(f.machine->InstallerPath(), "old");
        QFile(f.machine->InstallerPath()).setPermissions(QFile::ReadOwner);
        QStringList progress;
        QObject::connect(f.machine.get(), &tProgramUpdateMachine::Progress,
                         [&](const QString &text, int) { progress << text; });
        QVERIFY(f.Download());
        QVERIFY2(f.downloaded->Finished, qPrintable(f.downloaded->Body));
        QCOMPARE(f.downloaded->Heading, QStringLiteral("Download complete"));
        QCOMPARE(f.machine->DownloadSize(), qint64(installer.size()));
        QCOMPARE(ReadFixtureFile(f.machine->InstallerPath()), installer);
        // A successful download shows exactly one folder, the one holding the installer.
        QCOMPARE(f.shownFolders, QStringList{QFileInfo(f.machine->InstallerPath()).absolutePath()});
        QVERIFY(!progress.isEmpty());
    }

    void upToDateAndFailures()
    {
        Fixture f;
        QVERIFY2(f.server->error().isEmpty(), qPrintable(f.server->error()));
        // No folder on the server: the notes cannot be had.
        QVERIFY(f.Check());
        // A failed fetch still reports found as true; only a listing without a notes file gives
        // false.
        QVERIFY(f.notesFound);
        QCOMPARE(f.checked->Heading, QStringLiteral("Download issue"));
        // No notes in it: nothing compared, the texts stay.
        f.server->putFile(QStringLiteral("Program/readme.txt"), "x");
        QVERIFY(f.Check());
        QVERIFY(!f.notesFound);
        QVERIFY(!f.checked->Newer);

        f.server->putFile(QStringLiteral("Program/Update Notes.txt"), "1.5.0\n");
        QVERIFY(f.Check());
        QVERIFY(f.notesFound);
        QCOMPARE(f.checked->Heading, QStringLiteral("Your program is up-to-date"));
        // Notes made of just the version line leave the body empty.
        QCOMPARE(f.checked->Body, QString());

        // The notes cannot be replaced: the folder is read-only.
        QFile::setPermissions(f.s.OtherRedirect, QFile::ReadOwner | QFile::ExeOwner);
        // Where the folder stays writable despite its permissions, as for a user who can write
        // anyway, this case cannot be shown and is skipped.
        if (!QFileInfo(f.s.OtherRedirect).isWritable()) {
            QVERIFY(f.Check());
            QCOMPARE(f.checked->Heading, QStringLiteral("File locked"));
        }
        // Restores write access so the temporary directory can be removed.
        QFile::setPermissions(f.s.OtherRedirect, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // No server set: said, nothing fetched. The last session's closing
        // command can reach the server's log after its check has finished,
        // so what is looked for is a new session: every one starts with USER.
        const qsizetype before = f.server->commands().size();
        f.s.UpdateServerHost.clear();
        QVERIFY(f.Check());
        QCOMPARE(f.checked->Body, NoServerElsewhereText);
        const QStringList later = f.server->commands().mid(before);
        QVERIFY2(later.filter(QRegularExpression(QStringLiteral("^USER "))).isEmpty(),
                 qPrintable(later.join(QLatin1Char(' '))));
    }

    void connectionIssue()
    {
        Fixture f;
        // Port 1 on the loopback address is expected to refuse the connection, so every attempt
        // fails.
        f.s.UpdateServerHost = QStringLiteral("127.0.0.1:1");
        // Returns within the timeout because the fake clock makes the pauses between attempts
        // free.
        QVERIFY(f.Check());
        QCOMPARE(f.checked->Heading, QStringLiteral("Connection issue"));
        QCOMPARE(f.clock.sleeps.load(), 4);  // five attempts, four pauses
    }
};

// Runs the tests under a console application, whose event loop is what qWaitFor spins.
QTEST_GUILESS_MAIN(tst_ProgramUpdate)
#include "tst_programupdate.moc"
