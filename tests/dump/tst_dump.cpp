/*
 * Tests a command-line dump program by running it as a separate process on collection files
 * written into a temporary directory, then checking its exit code, its standard output parsed as
 * JSON, its standard error messages and any file it rewrites. Run drives the program through
 * QProcess and captures both output streams. RunMeasured forks and waits with wait4 so that it can
 * read the child's peak memory while the output is discarded. ChainFixture, OddTextsFixture and
 * Fixture build tFixtureCollection values, which are written with WriteCollectionFixture into
 * dir_. Because dir_ lives as long as the test object, files written in data functions remain for
 * their test functions.
 */
#include <QtTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/collectionfile.h"
#include "core/model/mainstate.h"
#include "support/collectionfixture.h"

// Runs the orvanta-dump program built beside the tests.
class tst_Dump : public QObject {
    Q_OBJECT

    struct tRun {
        // Exit stays -1 on a timeout or a crash, so a comparison with 0, 1 or 2 fails in those
        // cases.
        int Exit = -1;
        QByteArray Out;
        QString Err;
    };

    tRun Run(const QStringList &args)
    {
        QProcess p;
        p.start(DumpProgram(), args);
        tRun r;
        if (!p.waitForFinished(60000))
            return r;
        // After a crash the exit code means nothing, so it is replaced by -1.
        r.Exit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.Out = p.readAllStandardOutput();
        r.Err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QString DumpProgram() const
    {
        // The program is expected one directory above the test binary's directory.
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../orvanta-dump");
    }

    struct tMeasured {
        int Exit = -1;
        long PeakKb = 0;
    };

    // Runs orvanta-dump on path with its output thrown away and returns
    // its peak memory, which only waiting for the process itself reports.
    tMeasured RunMeasured(const QString &path)
    {
        // The arguments are built before the fork, so the child only has to redirect its output
        // and call execv.
        const QByteArray program = QFile::encodeName(DumpProgram());
        const QByteArray file = QFile::encodeName(path);
        // The const_cast is needed because execv takes char *const[]; the strings are only read.
        char *const argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(file.constData()), nullptr};
        tMeasured m;
        const pid_t pid = fork();
        if (pid < 0)
            return m;
        if (pid == 0) {
            // Only stdout is sent to /dev/null, so large output cannot fill a pipe and block the
            // child; stderr still reaches the test log.
            const int sink = open("/dev/null", O_WRONLY);
            dup2(sink, STDOUT_FILENO);
            execv(argv[0], argv);
            // _exit is used when execv fails so the child never runs the parent's exit handlers;
            // the parent then sees 127 instead of 0.
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid)
            return m;
        // A child killed by a signal is reported as -1.
        m.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // ru_maxrss is taken as kilobytes, which is the unit checked against 150 * 1024 in
        // boundedMemory.
        m.PeakKb = usage.ru_maxrss;
        return m;
    }

    static constexpr int ChainDepth = 200;

    // The root, then depth series each below the one before, the entries
    // in the deepest.
    static tFixtureCollection ChainFixture(int depth, int entries)
    {
        tFixtureCollection c;
        const tFixtureSeries root = SeriesAt(QStringLiteral("Entire Collection"), 1, 0);
        c.Series.push_back(root);
        for (int k = 1; k <= depth; ++k) {
            // Level k gets number 1000+k and names the one above as its parent (the root's 1 when
            // k is 1). For depth 3 this gives 1001 under 1, 1002 under 1001 and 1003 under 1002.
            tFixtureSeries s = SeriesAt(QStringLiteral("Level %1").arg(k), 1000 + k, k == 1 ? 1 : 1000 + k - 1);
            s.Measure1 = 19.05f;
            c.Series.push_back(s);
        }
        for (int i = 0; i < entries; ++i) {
            tFixtureCoin coin;
            // CoinType 1000+depth places every entry in the deepest level.
            coin.CoinType = 1000 + depth;
            // The year cycles through 1900 to 2019.
            coin.Year = 1900 + i % 120;
            coin.Mint = QStringLiteral("P");
            // The CRLF in Notes and the backslashes in Obverse make every entry's printed text
            // need escaping.
            coin.Notes = QStringLiteral("Lot %1, spring show.\r\nCertificate in the safe.").arg(i);
            coin.Obverse = QStringLiteral("R~coins\\%1a.jpg").arg(i);
            coin.Inventory = i + 1;
            c.Coins.push_back(coin);
        }
        return c;
    }

    // Every kind of text JSON must escape or encode, numbers of every
    // size, and a chain of series ChainDepth deep.
    static tFixtureCollection OddTextsFixture()
    {
        // With no entries only the chain is built; the odd series below are then added directly
        // under the root (parent 1).
        tFixtureCollection c = ChainFixture(ChainDepth, 0);
        c.ThemeNames[0] = QStringLiteral("\u041f\u0442\u0438\u0446\u044b");
        c.ThemeNames[1] = QStringLiteral("tab\there");
        c.ColumnLayout = QStringLiteral("0,75,1,54");
        c.Fields = {{2, QStringLiteral("Slab \"grade\""), 10, QStringLiteral("Good,Bad"), 255}};
        c.Stored = {QStringLiteral("Album"), QStringLiteral("\\\\server\\coins")};
        // The names cover a quote and a backslash, a character outside the BMP as a surrogate
        // pair, control characters, and a high and a low surrogate standing alone.
        const QString names[] = {
            QStringLiteral("Caf\u00e9 \"quoted\" \\ back"),
            QStringLiteral("\u4e2d\u56fd ") + QChar(0xD83D) + QChar(0xDE00),
            QStringLiteral("ctl") + QChar(1) + QChar(0x1F) + QChar(0x7F) + QStringLiteral(" end"),
            QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" high"),
            QStringLiteral("lone ") + QChar(0xDC00) + QStringLiteral(" low"),
        };
        // The measures cover a value with no exact float form, a tiny one, one near the float
        // maximum and a negative one.
        const float measures[] = {24.26f, 0.1f, 1e-7f, 3.4e38f, -2.5f};
        for (int i = 0; i < 5; ++i) {
            tFixtureSeries s = SeriesAt(names[i], 2000 + i, 1);
            s.Measure1 = measures[i];
            c.Series.push_back(s);
        }
        // The notes cover CRLF, every short JSON escape, and a paired surrogate followed by an
        // unpaired one.
        const QString notes[] = {
            QStringLiteral("line one\r\nline two \u00e9"),
            QStringLiteral("\b\f\n\r\t\"\\/"),
            QString(QChar(0xD83D)) + QChar(0xDE00) + QStringLiteral(" and ") + QChar(0xD83D) + QStringLiteral(" alone"),
        };
        for (int i = 0; i < 3; ++i) {
            tFixtureCoin coin;
            coin.CoinType = 2000 + i;
            coin.Notes = notes[i];
            coin.Mint = QStringLiteral("\u0421\u041f\u041c\u0414");
            // printsJson expects -12345600 to print as "-1234.5600", that is, divided by 10000
            // with four decimals.
            coin.BuyPrice = -12345600;
            coin.Inventory = i + 1;
            c.Coins.push_back(coin);
        }
        return c;
    }

    QString Fixture(int version, const QString &name, const QString &programVersion = QStringLiteral("1.0.0"))
    {
        tFixtureCollection c;
        c.Version = version;
        c.ProgramVersion = programVersion;
        c.ThemeNames[0] = QStringLiteral("\u041f\u0442\u0438\u0446\u044b");
        c.ColumnLayout = QStringLiteral("0,75");
        const tFixtureSeries root = SeriesAt(QStringLiteral("Entire Collection"), 1, 0);
        tFixtureSeries country = SeriesAt(QStringLiteral("Canada"), 64000, 1);
        country.Measure1 = 24.26f;
        c.Series = {root, country};
        tFixtureCoin coin;
        coin.CoinType = 64000;
        coin.Grade = 6;
        coin.BuyPrice = -12345600;
        coin.Inventory = 5;
        c.Coins = {coin};
        const QString path = dir_.filePath(name);
        // An empty path returned on a write failure makes the following Run fail.
        return WriteCollectionFixture(path, c) ? path : QString();
    }

private Q_SLOTS:
    void printsJson()
    {
        const QString path = Fixture(95486, QStringLiteral("a.OVD"));
        const tRun r = Run({path});
        QCOMPARE(r.Exit, 0);
        QJsonParseError err{};
        const QJsonObject doc = QJsonDocument::fromJson(r.Out, &err).object();
        QCOMPARE(err.error, QJsonParseError::NoError);
        QCOMPARE(doc[QStringLiteral("kind")].toString(), QStringLiteral("collection"));
        const QJsonObject c = doc[QStringLiteral("content")].toObject();
        QCOMPARE(c[QStringLiteral("ThemeNames")].toArray()[0].toString(), QStringLiteral("\u041f\u0442\u0438\u0446\u044b"));
        const QJsonObject canada =
            c[QStringLiteral("EntireCollection")].toObject()[QStringLiteral("ChildNodes")].toArray()[0].toObject();
        QCOMPARE(canada[QStringLiteral("NodeName")].toString(), QStringLiteral("Canada"));
        // QCOMPARE on doubles is fuzzy but tight, so this passes only if 24.26f prints as 24.26
        // and not as its widened double digits.
        QCOMPARE(canada[QStringLiteral("Measure1")].toDouble(), 24.26);
        const QJsonObject coin = c[QStringLiteral("CoinList")].toArray()[0].toObject();
        QCOMPARE(coin[QStringLiteral("BuyPrice")].toString(), QStringLiteral("-1234.5600"));
        // Folder carries the entry's CoinType, 64000, the Canada series.
        QCOMPARE(coin[QStringLiteral("Folder")].toInt(), 64000);
    }

    // Rewriting an older file gives the current version with the same content;
    // rewriting a current file gives the same bytes.
    void rewrite_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("oldest") << 95461;
        QTest::newRow("measures as integers") << 95470;
        QTest::newRow("current") << 95486;
    }
    void rewrite()
    {
        QFETCH(int, version);
        const QString in = Fixture(version, QStringLiteral("in%1.OVD").arg(version));
        const QString out = dir_.filePath(QStringLiteral("out%1.OVD").arg(version));
        const tRun r = Run({QStringLiteral("--rewrite"), in, out});
        QCOMPARE(r.Exit, 0);
        // Equal dumps show the rewritten file holds the same content whatever version it came
        // from.
        QCOMPARE(Run({in}).Out, Run({out}).Out);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        // Byte 0 is skipped; the version follows it.
        QCOMPARE(written.mid(1, 5), QByteArray("\x04\xfe\x74\x01\x00", 5));   // version 95486
        // Only a file already at the current version must come back byte for byte; older ones are
        // converted.
        if (version == CollectionFileVersion) {
            QFile g(in);
            QVERIFY(g.open(QIODevice::ReadOnly));
            QCOMPARE(written, g.readAll());
        }
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QByteArray truncated;
        {
            QFile f(Fixture(95486, QStringLiteral("whole.OVD")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            truncated = f.readAll();
            // Dropping the last 20 bytes of a valid file makes reading run past the end.
            truncated.chop(20);
        }
        // Each row gives a file name, its bytes and a text that standard error must contain.
        QTest::newRow("truncated") << "t.OVD" << truncated << "Stream read error";
        QTest::newRow("text where a count belongs")
            << "r.OVD" << QByteArray("\x01\x04\xee\x74\x01\x00\x06\x05hello", 13) << "Invalid property value";
        QTest::newRow("not a collection") << "n.OVD" << QByteArray("PK\x03\x04") << "Not a collection file";
        QTest::newRow("unknown kind") << "x.TXT" << QByteArray("text") << "Unknown kind of file";
    }
    void refusesBadFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = dir_.filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The inner scope closes the file so its bytes are on disk before the program runs.
            f.write(content);
        }
        const tRun r = Run({path});
        QCOMPARE(r.Exit, 1);
        QVERIFY2(r.Err.contains(message), qPrintable(r.Err));
        // A refused file must produce no partial JSON on stdout.
        QVERIFY(r.Out.isEmpty());
        const QString out = dir_.filePath(QStringLiteral("never.OVD"));
        // Rewriting a refused file must also fail without creating the output file.
        QCOMPARE(Run({QStringLiteral("--rewrite"), path, out}).Exit, 1);
        QVERIFY(!QFile::exists(out));
    }

    void refusesNewerProgram()
    {
        // Only ProgramVersion differs from a good fixture, so the refusal comes from it, and the
        // message must name that version.
        const tRun r = Run({Fixture(95486, QStringLiteral("newer.OVD"), QStringLiteral("99.0.0"))});
        QCOMPARE(r.Exit, 1);
        QVERIFY2(r.Err.contains(QStringLiteral("newer version of Orvanta (99.0.0)")), qPrintable(r.Err));
    }

    // The printed document is laid out exactly as Qt lays out the same
    // JSON (so earlier dumps compare line by line), whatever the texts
    // hold, and a deep tree prints every level in place.
    void printsAsQtLaysOut()
    {
        tFixtureCollection c = OddTextsFixture();
        const QString path = dir_.filePath(QStringLiteral("odd.OVD"));
        QVERIFY(WriteCollectionFixture(path, c));
        const tRun r = Run({path});
        QCOMPARE(r.Exit, 0);
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(r.Out, &err);
        QCOMPARE(err.error, QJsonParseError::NoError);
        // Reserializing the parsed document with Qt's indented layout must reproduce the program's
        // bytes exactly.
        QCOMPARE(doc.toJson(QJsonDocument::Indented), r.Out);
        // Down the chain of series, each one level deeper.
        QJsonObject node = doc[QStringLiteral("content")][QStringLiteral("EntireCollection")].toObject();
        for (int level = 1; level <= ChainDepth; ++level) {
            const QJsonArray children = node[QStringLiteral("ChildNodes")].toArray();
            QVERIFY(!children.isEmpty());
            node = children.first().toObject();
            QCOMPARE(node[QStringLiteral("NodeName")].toString(), QStringLiteral("Level %1").arg(level));
        }
        // The deepest level has no children, so the chain stops at exactly ChainDepth.
        QVERIFY(node[QStringLiteral("ChildNodes")].toArray().isEmpty());
        const QJsonObject coin = doc[QStringLiteral("content")][QStringLiteral("CoinList")][0].toObject();
        // The first entry's notes, with their CRLF, must come back unchanged.
        QCOMPARE(coin[QStringLiteral("Notes")].toString(), c.Coins[0].Notes);
    }

    // Memory grows with the collection, not with the text printed: a deep
    // tree (whose text grows with the square of its depth) and many
    // entries print within a fixed bound.
    void boundedMemory_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("entries");
        // Each level is indented further, so 2000 levels give text quadratic in depth while the
        // tree itself stays small.
        QTest::newRow("2,000 deep") << 2000 << 1;
        QTest::newRow("30,000 entries") << 1 << 30000;
    }
    void boundedMemory()
    {
        QFETCH(int, depth);
        QFETCH(int, entries);
        // The name uses only depth; the two rows have depths 2000 and 1, so their files differ.
        const QString path = dir_.filePath(QStringLiteral("big%1.OVD").arg(depth));
        QVERIFY(WriteCollectionFixture(path, ChainFixture(depth, entries)));
        const tMeasured m = RunMeasured(path);
        QCOMPARE(m.Exit, 0);
        // The bound is 150 * 1024 KB, that is, 150 MB.
        QVERIFY2(m.PeakKb < 150 * 1024, qPrintable(QStringLiteral("peak %1 KB").arg(m.PeakKb)));
    }

    void usage()
    {
        // Usage errors exit with 2: no arguments, or --rewrite given only an input.
        QCOMPARE(Run({}).Exit, 2);
        QCOMPARE(Run({QStringLiteral("--rewrite"), QStringLiteral("a.OVD")}).Exit, 2);
    }

private:
    // The directory and every fixture in it are removed when the test object is destroyed.
    QTemporaryDir dir_;
};

// A QCoreApplication is created, which applicationDirPath in DumpProgram needs.
QTEST_GUILESS_MAIN(tst_Dump)
#include "tst_dump.moc"
