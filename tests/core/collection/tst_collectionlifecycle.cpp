/*
 * Runs the collection lifecycle routines, among them new, open, save, backup bundles, recent
 * files, the closing questions and automatic saves, against real files in a temporary folder. init
 * empties that folder for each test, makes fresh recording settings, a scripted interface and a
 * tMainState, and points the Backups, Prices and Repository folders into it, so each write a
 * routine makes lands there. Dialogs are answered in the order the test queued them with answer,
 * pick and dismiss; Messages and FileRequests record what was asked. Two tests drop file-system
 * rights with tUnprivileged and one starts and kills an outside writer, so these rely on Linux
 * interfaces such as setfsuid and /proc.
 */
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "core/files/collectionfile.h"
#include "core/collection/collectionlifecycle.h"
#include "core/files/collectionsettings.h"
#include "core/model/mainstate.h"
#include "core/model/model.h"
#include "core/program/settings.h"
#include "platform/paths.h"
#include "support/collectionfixture.h"
#include "support/recordingstores.h"
#include "support/scriptedui.h"

namespace {

// Adds a root-type coin to the root folder and returns a pointer owned by s.CoinList, valid while
// the list holds that coin.
tCoinInfo *AddCoin(tMainState &s, const QString &notes = {})
{
    auto c = std::make_unique<tCoinInfo>();
    c->CoinType = RootCoinType;
    c->Folder = s.EntireCollection.get();
    c->Notes = notes;
    s.CoinList.push_back(std::move(c));
    return s.CoinList.back().get();
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so a comparison fails instead of
    // throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders first so a nested path can be written in one call.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed QVERIFY here returns from this helper and marks the test failed; the caller keeps
    // running.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void SetDay(const QString &path, const QDate &day)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Stamps the file at noon of the given day, so the rotating-backup choice sees it as written
    // on that day.
    QVERIFY(f.setFileTime(QDateTime(day, QTime(12, 0)), QFileDevice::FileModificationTime));
}

int LoadedCoins(const QString &path)
{
    tMainState s;
    // -1 tells a failed load apart from a collection with no coins.
    if (!LoadDataFromFile(s, path, false))
        return -1;
    return static_cast<int>(s.CoinList.size());
}

QStringList ZipNames(const QString &zipPath)
{
    QProcess unzip;
    // unzip -Z1 prints one entry name per line in archive order, so the list keeps the bundle's
    // order; if unzip does not run, the list is empty.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zipPath});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// File permissions bind the superuser too while this lives: the file-system
// user becomes "nobody", which also drops the right to override them.
class tUnprivileged {
public:
    // setfsuid returns the previous file-system user id, which is kept for the restore.
    tUnprivileged() : old_(setfsuid(65534)) {}
    // Restoring in the destructor ends the drop at the close of the enclosing block, also when the
    // call inside throws.
    ~tUnprivileged() { setfsuid(static_cast<uid_t>(old_)); }
    // Copying is forbidden so two objects never restore the same saved id.
    tUnprivileged(const tUnprivileged &) = delete;
    tUnprivileged &operator=(const tUnprivileged &) = delete;

private:
    int old_;
};

} // namespace

class tst_CollectionLifecycle : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // The settings, interface and state are made fresh in init, so no test sees another's recent
    // list, answers or collection.
    std::unique_ptr<RecordingSettings> settings_;
    std::unique_ptr<tScriptedUi> ui_;
    std::unique_ptr<tMainState> s_;

    QString Path(const QString &name) const { return tmp_.filePath(name); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(tmp_.isValid());
        // Removing and recreating the folder hands each test an empty folder while QTemporaryDir
        // keeps ownership of the path.
        QDir(tmp_.path()).removeRecursively();
        QDir().mkpath(tmp_.path());
        // Open to the unprivileged user of the permission tests.
        QFile::setPermissions(tmp_.path(), QFile::permissions(tmp_.path()) | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        settings_ = std::make_unique<RecordingSettings>();
        ui_ = std::make_unique<tScriptedUi>();
        s_ = std::make_unique<tMainState>();
        // The redirect paths end in a slash, as the routines expect folder prefixes.
        s_->BackupsRedirect = Path(QStringLiteral("Backups/"));
        s_->PricesRedirect = Path(QStringLiteral("Prices/"));
        s_->RepositoryPath = Path(QStringLiteral("Repository/"));
    }

    void cleanup()
    {
        s_.reset();
        ui_.reset();
        settings_.reset();
    }

    // A new collection, its first change and its save, as the caption shows them.
    void captionFollowsTheFileAndChanges()
    {
        tMainState &s = *s_;
        QString shown;
        // shown is refreshed on each caption signal, so it holds what the window would display at
        // that moment.
        QObject::connect(s.Events.get(), &tStateEvents::SetMainCaption, [&] { shown = MainCaption(s); });
        NewCollection(s);
        // Starting a collection emits the caption itself, before anything is added.
        QCOMPARE(shown, QStringLiteral("Orvanta [New File]"));
        AddCoin(s);
        s.DataModified = true;
        // MainCaption adds the modified mark from DataModified without waiting for a signal.
        QCOMPARE(MainCaption(s), QStringLiteral("Orvanta [New File] (Modified)"));
        // With no file name yet, the save asks for one, and this pick answers it.
        ui_->pick({Path(QStringLiteral("My coins.OVD"))});
        QVERIFY(SaveDataToFile(s, false, false));
        QCOMPARE(shown, QStringLiteral("Orvanta [My coins.OVD]"));
        // The save also records the chosen folder, with a trailing slash.
        QCOMPARE(s.LastDir, tmp_.path() + QLatin1Char('/'));
        s.AutoSaveInProgress = true;
        // While an automatic save runs, the caption shows only that.
        QCOMPARE(MainCaption(s), QStringLiteral("Auto save in progress"));
    }

    void saveMenuVisibility_data()
    {
        QTest::addColumn<bool>("ebook");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<bool>("maintainer");
        QTest::addColumn<bool>("showEbook");
        QTest::addColumn<bool>("showPrices");
        QTest::addColumn<bool>("showAll");
        // In the rows, coin data is always offered, an eBook change offers eBook data, changed or
        // converted prices offer price data, and any change or maintainer mode offers Save All.
        QTest::newRow("nothing changed") << false << false << false << false << false << false << false;
        QTest::newRow("eBook changed") << true << false << false << false << true << false << true;
        QTest::newRow("prices changed") << false << true << false << false << false << true << true;
        QTest::newRow("prices converted") << false << false << true << false << false << true << true;
        QTest::newRow("maintainer only") << false << false << false << true << false << false << true;
    }
    void saveMenuVisibility()
    {
        QFETCH(bool, ebook);
        QFETCH(bool, prices);
        QFETCH(bool, converted);
        QFETCH(bool, maintainer);
        tMainState &s = *s_;
        s.EbooksModified = ebook;
        s.PricesModified = prices;
        s.PricesConverted = converted;
        s.MaintainerMode = maintainer;
        const tSaveMenuVisibility v = SaveMenuVisibility(s);
        QVERIFY(v.SaveCoinData1);
        QTEST(v.SaveEbookData1, "showEbook");
        QTEST(v.SavePriceData1, "showPrices");
        QTEST(v.SaveAllChanges1, "showAll");
    }

    // Three saves on one day keep one slot; a name with several dots is cut
    // at its first dot.
    void savesOnOneDayShareARotatingSlot()
    {
        tMainState &s = *s_;
        AddCoin(s);
        // The name has several dots, so the backup name is built from the part before the first
        // one: Coins_01.OVD.
        s.LastFileName = Path(QStringLiteral("Coins.v2.final.OVD"));
        for (int i = 0; i < 3; ++i) {
            s.DataModified = true;
            // Passing true first with a file name set saves without a dialog and adds the rotating
            // copy.
            QVERIFY(SaveDataToFile(s, true, false));
        }
        QCOMPARE(platform::sortedEntries(s.BackupsRedirect), QStringList{QStringLiteral("Coins_01.OVD")});
        // The slot holds the same bytes as the file just saved.
        QCOMPARE(ReadAll(Path(QStringLiteral("Backups/Coins_01.OVD"))), ReadAll(s.LastFileName));
        QVERIFY(ui_->FileRequests.empty());
    }

    // Saves on six days fill the slots in order, then replace the oldest.
    void sixDaysFillFiveSlotsThenReplaceTheOldest()
    {
        tMainState &s = *s_;
        const QDate first(2026, 3, 1);
        QStringList picked;
        // Each day asks for a slot, writes it and stamps it with that day: days 0 to 4 fill 01 to
        // 05, and day 5 finds all five used and takes the oldest, 01.
        for (int day = 0; day < 6; ++day) {
            const QString name = RotatingBackupName(s, QStringLiteral("Coins.OVD"), first.addDays(day));
            picked << platform::fileNamePart(name);
            WriteFile(name, "copy");
            SetDay(name, first.addDays(day));
        }
        QCOMPARE(picked, (QStringList{"Coins_01.OVD", "Coins_02.OVD", "Coins_03.OVD", "Coins_04.OVD",
                                      "Coins_05.OVD", "Coins_01.OVD"}));
        // The slot written today is reused by today's later saves.
        QCOMPARE(platform::fileNamePart(RotatingBackupName(s, QStringLiteral("Coins.OVD"), first.addDays(5))),
                 QStringLiteral("Coins_01.OVD"));
        // With the first slot renewed, slot 02 now holds the oldest day.
        QCOMPARE(platform::fileNamePart(RotatingBackupName(s, QStringLiteral("Coins.OVD"), first.addDays(6))),
                 QStringLiteral("Coins_02.OVD"));
    }

    // "Save Backup" writes the chosen file only, and the collection counts
    // as saved.
    void saveBackupLeavesNameCopiesAndRecentListAlone()
    {
        tMainState &s = *s_;
        AddCoin(s);
        s.LastFileName = Path(QStringLiteral("Main.OVD"));
        // The recent list is filled before the backup so the check below can see that it stays the
        // same.
        UpdateRecentFiles(s.LastFileName);
        const QStringList recent = RecentFiles();
        s.DataModified = true;
        ui_->pick({Path(QStringLiteral("Elsewhere/Copy.txt"))});
        QDir().mkpath(Path(QStringLiteral("Elsewhere")));
        // The third argument true makes this a backup save, which writes only the chosen file.
        QVERIFY(SaveDataToFile(s, false, true));
        // (Before the copy is read back: reading a file enters it in the list.)
        QCOMPARE(RecentFiles(), recent);
        // The backup dialog has its own title and offers no file name.
        QCOMPARE(ui_->FileRequests.front().Title, QStringLiteral("Create an Orvanta backup file"));
        QVERIFY(ui_->FileRequests.front().FileName.isEmpty());
        // The chosen .txt extension is replaced, so Copy.txt is written as Copy.OVD.
        QCOMPARE(LoadedCoins(Path(QStringLiteral("Elsewhere/Copy.OVD"))), 1);
        QCOMPARE(s.LastFileName, Path(QStringLiteral("Main.OVD")));
        // The collection counts as saved even though its own file name stays the same.
        QVERIFY(!s.DataModified);
        // No rotating copy is made: the Backups folder is absent or empty.
        QVERIFY(!QDir(s.BackupsRedirect).exists() || platform::sortedEntries(s.BackupsRedirect).isEmpty());
        // Unlike a normal save, the chosen folder is not remembered.
        QVERIFY(s.LastDir.isEmpty());
    }

    void saveIntoTheBackupsFolderIsRefused()
    {
        tMainState &s = *s_;
        QDir().mkpath(s.BackupsRedirect);
        // The first pick, inside Backups, is refused; the second, outside it, is used.
        ui_->pick({Path(QStringLiteral("Backups/Mine.OVD"))}).pick({Path(QStringLiteral("Mine.OVD"))});
        // OK closes the refusal message, after which the dialog is asked again.
        ui_->answer(QStringLiteral("OK"));
        QVERIFY(SaveDataToFile(s, false, false));
        QCOMPARE(ui_->Messages.size(), size_t(1));
        // Exactly one message was shown, and it is the refusal.
        QVERIFY(ui_->Messages[0].Text.startsWith(QStringLiteral("A collection can't be saved into the Backups")));
        QCOMPARE(s.LastFileName, Path(QStringLiteral("Mine.OVD")));
        // Nothing was written into Backups.
        QVERIFY(!QFile::exists(Path(QStringLiteral("Backups/Mine.OVD"))));
    }

    void cancelledDialogSavesNothing()
    {
        tMainState &s = *s_;
        s.DataModified = true;
        // No pick is queued, so the file dialog gives no file and the save returns false.
        QVERIFY(!SaveDataToFile(s, false, false));
        QVERIFY(s.DataModified);
        // The folder is still empty: no collection, backup or temporary file was left.
        QVERIFY(platform::sortedEntries(tmp_.path()).isEmpty());
    }

    // A save that cannot be written leaves the old file, the file name, the
    // change mark and the recent list as they were, and reports the failure.
    void saveOntoAReadOnlyFolderKeepsTheOldFile()
    {
        tMainState &s = *s_;
        AddCoin(s);
        const QString locked = Path(QStringLiteral("Locked/Old.OVD"));
        QDir().mkpath(Path(QStringLiteral("Locked")));
        // SaveCollectionFile writes straight to the path, without dialog, and gives the folder an
        // existing file to protect.
        SaveCollectionFile(s, locked);
        const QByteArray before = ReadAll(locked);
        s.LastFileName = Path(QStringLiteral("Open.OVD"));
        AddCoin(s);
        s.DataModified = true;
        // Owner and others may read and enter the folder but not write into it.
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                              QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(Path(QStringLiteral("Locked")), readOnly));
        ui_->pick({locked});
        {
            // Without the drop a run as superuser could still write into the locked folder.
            tUnprivileged nobody;
            // The failure reaches the caller as a FileWriteError, not as a false return.
            QVERIFY_THROWS_EXCEPTION(FileWriteError, SaveDataToFile(s, false, false));
        }
        // Write permission is given back so the temporary folder can be removed.
        QFile::setPermissions(Path(QStringLiteral("Locked")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(ReadAll(locked), before);
        QCOMPARE(s.LastFileName, Path(QStringLiteral("Open.OVD")));
        QVERIFY(s.DataModified);
        // The failed target did not enter the recent list.
        QVERIFY(RecentFiles().first().isEmpty());
    }

    void recentFilesPutTheLatestFirst()
    {
        for (const char *name : {"/c/A.OVD", "/c/B.OVD", "/c/C.OVD", "/c/a.ovd"})
            UpdateRecentFiles(QString::fromLatin1(name));
        QStringList expected{"/c/a.ovd", "/c/C.OVD", "/c/B.OVD"};
        // The list always has ten entries; unused ones are empty strings.
        while (expected.size() < 10)
            expected << QString();
        QCOMPARE(RecentFiles(), expected);

        // Eleven more names push the older ones out: /d/10 is first, /d/1 last, and /d/0 falls off
        // the end.
        for (int i = 0; i < 11; ++i)
            UpdateRecentFiles(QStringLiteral("/d/%1.OVD").arg(i));
        const QStringList full = RecentFiles();
        QCOMPARE(full.size(), 10);
        QCOMPARE(full.first(), QStringLiteral("/d/10.OVD"));
        QCOMPARE(full.last(), QStringLiteral("/d/1.OVD"));
    }

    // The bundle: the collection with repository-relative picture paths, the
    // pictures, the price lists and the note, in that order, readable by a
    // standard unzip; making it counts as saving.
    void backupBundleHoldsCollectionPicturesPricesAndNote()
    {
        tMainState &s = *s_;
        WriteFile(Path(QStringLiteral("Repository/obverse.jpg")), "jpeg one");
        WriteFile(Path(QStringLiteral("Pictures/receipt.png")), "png two");
        WriteFile(Path(QStringLiteral("Prices/00352.OVP")), "prices a");
        WriteFile(Path(QStringLiteral("Prices/00001.ovp")), "prices b");
        // A file without a price-list extension stays out of the bundle; the other two have
        // different letter cases in theirs.
        WriteFile(Path(QStringLiteral("Prices/notes.txt")), "not a price list");
        tCoinInfo *c = AddCoin(s);
        // The R~ prefix marks a path relative to the repository; backslash separators are read
        // too.
        c->Obverse = QStringLiteral("R~\\obverse.jpg");
        c->Receipt = Path(QStringLiteral("Pictures/receipt.png"));
        // This picture does not exist; it is left out of the bundle and cleared in the packed
        // collection.
        c->Reverse = Path(QStringLiteral("Pictures/missing.jpg"));
        s.LastFileName = Path(QStringLiteral("Main.OVD"));
        s.DataModified = true;
        const QString zipPath = Path(QStringLiteral("Bundle.ZIP"));
        ui_->pick({zipPath});
        QVERIFY(CreateBackupZip(s));
        // The dialog offers the collection's name with " Backup.ZIP" in place of its extension.
        QCOMPARE(ui_->FileRequests.front().FileName, Path(QStringLiteral("Main Backup.ZIP")));
        // Order is the collection, the pictures, the price lists sorted by name and the read-me;
        // the picture from outside the repository is packed under Repository by its file name.
        QCOMPARE(ZipNames(zipPath),
                 (QStringList{"Orvanta Collection.OVD", "Repository/obverse.jpg", "Repository/receipt.png",
                              "Prices/00001.ovp", "Prices/00352.OVP", "ReadMe.txt"}));
        QVERIFY(!s.DataModified);
        // Making the bundle clears the modified mark but writes no collection file.
        QVERIFY(!QFile::exists(s.LastFileName));

        QProcess unzip;
        unzip.setWorkingDirectory(tmp_.path());
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), zipPath, QStringLiteral("-d"), QStringLiteral("out")});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);
        QCOMPARE(ReadAll(Path(QStringLiteral("out/Repository/receipt.png"))), QByteArray("png two"));
        // The read-me mentions the Repository folder.
        QVERIFY(ReadAll(Path(QStringLiteral("out/ReadMe.txt"))).contains("Repository"));
        tMainState copy;
        QVERIFY(LoadDataFromFile(copy, Path(QStringLiteral("out/Orvanta Collection.OVD")), false));
        QCOMPARE(copy.CoinList.size(), size_t(1));
        // The packed collection keeps the obverse relative to the repository.
        QVERIFY(copy.CoinList[0]->Obverse.startsWith(QStringLiteral("R~")));
        // The missing picture's path is emptied in the packed copy.
        QVERIFY(copy.CoinList[0]->Reverse.isEmpty());
    }

    // Pictures of the same name in different folders each keep their own
    // entry; the collection copy, unpacked beside its repository, finds
    // every one of them again.
    void bundleKeepsSameNamedPicturesApart()
    {
        tMainState &s = *s_;
        WriteFile(Path(QStringLiteral("Repository/us/cents/front.jpg")), "us cent");
        WriteFile(Path(QStringLiteral("Repository/ca/cents/front.jpg")), "ca cent");
        WriteFile(Path(QStringLiteral("Repository/front.jpg")), "top");
        WriteFile(Path(QStringLiteral("Scans/a/front.jpg")), "scan a");
        WriteFile(Path(QStringLiteral("Scans/b/front.jpg")), "scan b");
        // A stored ".." stops at the repository folder: "R~..\Scans\c" names
        // the repository's own Scans folder, never the one beside it.
        WriteFile(Path(QStringLiteral("Scans/c/other.jpg")), "beside the repository");
        WriteFile(Path(QStringLiteral("Repository/Scans/c/other.jpg")), "scan c");
        tCoinInfo *a = AddCoin(s);
        a->Obverse = QStringLiteral("R~us\\cents\\front.jpg");
        // Forward slashes after R~ work as well.
        a->Reverse = QStringLiteral("R~ca/cents/front.jpg");
        a->Receipt = QStringLiteral("R~\\front.jpg");
        tCoinInfo *b = AddCoin(s);
        // Two pictures from outside the repository have the same name as the repository's
        // top-level front.jpg, so they are packed as front (2).jpg and front (3).jpg.
        b->Obverse = Path(QStringLiteral("Scans/a/front.jpg"));
        b->Reverse = Path(QStringLiteral("Scans/b/front.jpg"));
        // The first entry repeats the coin a obverse and is packed once; the second climbs with
        // ".." but stays inside the repository.
        b->OtherImages = QStringLiteral("R~us\\cents\\front.jpg,R~..\\Scans\\c\\other.jpg");
        const QString zipPath = Path(QStringLiteral("Bundle.ZIP"));
        ui_->pick({zipPath});
        QVERIFY(CreateBackupZip(s));
        QCOMPARE(ZipNames(zipPath),
                 (QStringList{"Orvanta Collection.OVD", "Repository/us/cents/front.jpg",
                              "Repository/ca/cents/front.jpg", "Repository/front.jpg", "Repository/front (2).jpg",
                              "Repository/front (3).jpg", "Repository/Scans/c/other.jpg", "ReadMe.txt"}));

        QProcess unzip;
        unzip.setWorkingDirectory(tmp_.path());
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), zipPath, QStringLiteral("-d"), QStringLiteral("out")});
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);
        tMainState copy;
        // The copy's repository is the unpacked folder, so its R~ paths resolve inside the
        // unpacked bundle.
        copy.RepositoryPath = Path(QStringLiteral("out/Repository/"));
        QVERIFY(LoadDataFromFile(copy, Path(QStringLiteral("out/Orvanta Collection.OVD")), false));
        // Turns a stored path into a real file path through the copy's repository and reads that
        // file.
        auto content = [&](const QString &stored) {
            return ReadAll(platform::resolvePath(UnpackRepositoryPath(copy, stored)));
        };
        const tCoinInfo &ca = *copy.CoinList[0];
        const tCoinInfo &cb = *copy.CoinList[1];
        QCOMPARE(content(ca.Obverse), QByteArray("us cent"));
        QCOMPARE(content(ca.Reverse), QByteArray("ca cent"));
        QCOMPARE(content(ca.Receipt), QByteArray("top"));
        // Outside the repository the copy keeps the path; the bundle still
        // holds both files.
        QCOMPARE(cb.Obverse, Path(QStringLiteral("Scans/a/front.jpg")));
        QCOMPARE(ReadAll(Path(QStringLiteral("out/Repository/front (2).jpg"))), QByteArray("scan a"));
        QCOMPARE(ReadAll(Path(QStringLiteral("out/Repository/front (3).jpg"))), QByteArray("scan b"));
        // The same picture named twice is packed once; a ".." in a stored
        // path cannot make an entry climb out of the folder it is unpacked
        // into.
        const QStringList others = cb.OtherImages.split(QLatin1Char(','));
        QCOMPARE(others.size(), 2);
        QCOMPARE(content(others[0]), QByteArray("us cent"));
        QCOMPARE(content(others[1]), QByteArray("scan c"));
    }

    // An unreadable picture stops the bundle before anything is written: an
    // older bundle of that name stays, and the collection still counts as
    // modified.
    void unreadablePictureLeavesNoPartialBundle()
    {
        tMainState &s = *s_;
        const QString picture = Path(QStringLiteral("Pictures/locked.jpg"));
        WriteFile(picture, "secret");
        // Write-only leaves the picture unreadable to its owner; under tUnprivileged no superuser
        // right gets round that.
        QVERIFY(QFile::setPermissions(picture, QFileDevice::WriteOwner));
        AddCoin(s)->Obverse = picture;
        s.DataModified = true;
        const QString zipPath = Path(QStringLiteral("Old.ZIP"));
        WriteFile(zipPath, "older bundle");
        // The old bundle and the folder are opened to others, so the failure comes from the
        // picture and not from where the bundle goes.
        QVERIFY(QFile::setPermissions(zipPath, QFile::permissions(zipPath) | QFileDevice::WriteOther));
        QVERIFY(QFile::setPermissions(tmp_.path(), QFile::permissions(tmp_.path()) | QFileDevice::WriteOther));
        ui_->pick({zipPath});
        {
            tUnprivileged nobody;
            QVERIFY_THROWS_EXCEPTION(FileWriteError, CreateBackupZip(s));
        }
        QCOMPARE(ReadAll(zipPath), QByteArray("older bundle"));
        // Only the old bundle and the Pictures folder remain: no temporary or partial file.
        QCOMPARE(platform::sortedEntries(tmp_.path()), (QStringList{"Old.ZIP", "Pictures"}));
        QVERIFY(s.DataModified);
    }

    void bundleNeverReplacesTheCollection()
    {
        tMainState &s = *s_;
        AddCoin(s);
        s.LastFileName = Path(QStringLiteral("Main.OVD"));
        SaveCollectionFile(s, s.LastFileName);
        const QByteArray before = ReadAll(s.LastFileName);
        // Picking the collection's own file name for the bundle does not overwrite it; .ZIP is
        // added to the name.
        ui_->pick({s.LastFileName});
        QVERIFY(CreateBackupZip(s));
        QCOMPARE(ReadAll(s.LastFileName), before);
        QVERIFY(QFile::exists(Path(QStringLiteral("Main.OVD.ZIP"))));
    }

    // The closing questions: answers in order, whether the window may
    // close, and which saves ran.
    void closingQuestions_data()
    {
        QTest::addColumn<bool>("collection");
        QTest::addColumn<bool>("prices");
        QTest::addColumn<bool>("ebooks");
        // The rows follow the question order: collection, then prices, then eBooks, each asked
        // only when modified. A Cancel or Esc stops the sequence and keeps the window open, and
        // the saves already done stay done.
        QTest::addColumn<QStringList>("answers");   // "Esc" dismisses
        QTest::addColumn<bool>("canClose");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("nothing changed") << false << false << false << QStringList{} << true << QStringList{};
        QTest::newRow("save all three")
            << true << true << true << QStringList{"Save", "Save", "Save"} << true
            << QStringList{"collection", "prices", "ebooks"};
        QTest::newRow("discard all three")
            << true << true << true << QStringList{"Discard", "Discard", "Discard"} << true << QStringList{};
        QTest::newRow("cancel on the collection asks nothing more")
            << true << true << true << QStringList{"Cancel"} << false << QStringList{};
        QTest::newRow("cancel on the prices") << true << true << true << QStringList{"Discard", "Cancel"} << false
                                              << QStringList{};
        QTest::newRow("cancel on the eBooks") << false << true << true << QStringList{"Save", "Cancel"} << false
                                              << QStringList{"prices"};
        QTest::newRow("Esc on the eBooks") << false << false << true << QStringList{"Esc"} << false
                                           << QStringList{};
        QTest::newRow("Esc on the collection") << true << false << false << QStringList{"Esc"} << false
                                               << QStringList{};
    }
    void closingQuestions()
    {
        QFETCH(bool, collection);
        QFETCH(bool, prices);
        QFETCH(bool, ebooks);
        QFETCH(QStringList, answers);
        tMainState &s = *s_;
        QStringList ran;
        s.DataModified = collection;
        s.PricesModified = prices;
        s.LastFileName = Path(QStringLiteral("Main.OVD"));
        s.EbooksModified = ebooks;
        // The prices save is seen only through its signal; the eBook handler also clears the flag,
        // as a successful save would.
        QObject::connect(s.Events.get(), &tStateEvents::SavePricesToFile, [&] { ran << QStringLiteral("prices"); });
        QObject::connect(s.Events.get(), &tStateEvents::SaveEbookIndexes, [&] {
            ran << QStringLiteral("ebooks");
            s.EbooksModified = false;
        });
        for (const QString &a : answers) {
            if (a == QLatin1String("Esc"))
                ui_->dismiss();
            else
                ui_->answer(a);
        }
        // A Save on the collection goes through the file dialog, so the file name to pick is
        // queued.
        if (collection && answers.first() == QLatin1String("Save"))
            ui_->pick({s.LastFileName});
        const bool canClose = FormCloseQuery(s);
        // The collection save is seen by its file existing; prepending keeps the question order in
        // ran.
        if (QFile::exists(s.LastFileName))
            ran.prepend(QStringLiteral("collection"));
        QTEST(canClose, "canClose");
        QTEST(ran, "ran");
        // Each queued answer was used: no question was skipped and none was added.
        QCOMPARE(ui_->pending(), 0);
    }

    // An eBook index that could not be written keeps its book modified:
    // the program stays open instead of losing the binding.
    void closingEbookSaveThatFailsKeepsTheProgramOpen()
    {
        tMainState &s = *s_;
        s.DataModified = false;
        s.PricesModified = false;
        int saves = 0;
        s.EbooksModified = true;
        // This handler leaves EbooksModified set, which counts as a failed save.
        QObject::connect(s.Events.get(), &tStateEvents::SaveEbookIndexes, [&saves] { ++saves; });
        ui_->answer(QStringLiteral("Save"));
        QVERIFY(!FormCloseQuery(s));
        // The save was tried once, not repeated.
        QCOMPARE(saves, 1);
        QCOMPARE(ui_->pending(), 0);
    }

    void closingSaveCancelledInTheDialogKeepsTheProgramOpen()
    {
        tMainState &s = *s_;
        s.DataModified = true;
        s.PricesModified = true;
        ui_->answer(QStringLiteral("Save"));
        QVERIFY(!FormCloseQuery(s));
        // Only the collection question was shown; the dialog got no pick, so the prices question
        // never came.
        QCOMPARE(ui_->Messages.size(), size_t(1));
        QCOMPARE(ui_->Messages[0].Picture, QStringLiteral("Resource/SaveCoin"));
    }

    // "New" asks first; "Cancel" keeps the collection, "Discard" replaces it.
    void newAsksBeforeDroppingChanges()
    {
        tMainState &s = *s_;
        AddCoin(s);
        s.DataModified = true;
        s.LastFileName = Path(QStringLiteral("Main.OVD"));
        ui_->answer(QStringLiteral("Cancel"));
        // Cancel leaves the collection, its coin and its file name in place.
        QVERIFY(!NewCollection(s));
        QCOMPARE(s.CoinList.size(), size_t(1));
        QVERIFY(ui_->Messages[0].Text.contains(QStringLiteral("before continuing?")));
        ui_->answer(QStringLiteral("Discard"));
        // Set to other values first, so the reset by New can be seen.
        s.CoinSortOrder = {7, -1, 0};
        QVERIFY(NewCollection(s));
        QVERIFY(s.CoinList.empty());
        QVERIFY(s.LastFileName.isEmpty());
        QVERIFY(!s.DataModified);
        // A new collection gets sort order 2, 3, 4 and a root named Entire Collection.
        QCOMPARE(s.CoinSortOrder, (std::array<int32_t, 3>{2, 3, 4}));
        QCOMPARE(s.EntireCollection->NodeName, QStringLiteral("Entire Collection"));
    }

    // Every 120th tick with the option on saves a modified collection that
    // has a file; ticks do not count with the option off.
    void autoSaveEvery120Ticks()
    {
        tMainState &s = *s_;
        AddCoin(s);
        s.LastFileName = Path(QStringLiteral("Auto.OVD"));
        s.DataModified = true;
        int ebookSaves = 0;
        QObject::connect(s.Events.get(), &tStateEvents::SaveEbookIndexes, [&] { ++ebookSaves; });
        s.AutoSave = false;
        // With the option off a tick does not even count.
        AutoSaveTick(s);
        QCOMPARE(s.AutoSaveTicks, 0);
        s.AutoSave = true;
        for (int i = 0; i < 119; ++i)
            AutoSaveTick(s);
        QVERIFY(!QFile::exists(s.LastFileName));
        AutoSaveTick(s);
        QCOMPARE(LoadedCoins(s.LastFileName), 1);
        QVERIFY(!s.DataModified);
        QCOMPARE(s.AutoSaveTicks, 0);
        // The automatic save also requests one eBook index save, asks for no file name and resets
        // the counter.
        QCOMPARE(ebookSaves, 1);
        QVERIFY(!s.AutoSaveInProgress);
        QVERIFY(ui_->FileRequests.empty());
    }

    // The timer runs on under an open question. No automatic save may
    // happen then, nor after "Discard" let the program close: the file keeps
    // what was last saved. Cancel gives the tick back.
    void noAutoSaveUnderAQuestionOrAfterDiscard_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("canClose");
        QTest::newRow("Discard") << "Discard" << true;
        QTest::newRow("Cancel") << "Cancel" << false;
    }
    void noAutoSaveUnderAQuestionOrAfterDiscard()
    {
        QFETCH(QString, answer);
        QFETCH(bool, canClose);
        tMainState &s = *s_;
        AddCoin(s);
        s.LastFileName = Path(QStringLiteral("Main.OVD"));
        SaveCollectionFile(s, s.LastFileName);
        AddCoin(s);
        s.DataModified = true;
        // 300 ticks are more than two full cycles of 120, so any counting would have caused a
        // save.
        auto ticks = [&] {
            for (int i = 0; i < 300; ++i)
                AutoSaveTick(s);
        };
        // The ticks run while the close question is open.
        ui_->WhileAsking = ticks;
        ui_->answer(answer);
        QCOMPARE(FormCloseQuery(s), canClose);
        ui_->WhileAsking = nullptr;
        // Nothing was saved during the question, so the file still holds one coin.
        QCOMPARE(LoadedCoins(s.LastFileName), 1);
        QVERIFY(s.DataModified);
        // The same ticks after the question: with Discard nothing is saved; with Cancel the save
        // happens and the file holds two coins.
        ticks();
        QCOMPARE(LoadedCoins(s.LastFileName), canClose ? 1 : 2);
    }

    // A file written by an older program: the first save over it keeps its
    // bytes in Backups, once, beside the rotating copy of the new ones; a
    // copy of that name already there is never replaced.
    void firstSaveKeepsTheFileOfAnotherVersion()
    {
        tMainState &s = *s_;
        // The fixture's first value is the file version that shows up in the backup names below.
        const QByteArray original = CollectionFixtureBytes(RootOnlyFixture(95470, 1));
        const QString path = Path(QStringLiteral("Old.v2.OVD"));
        WriteFile(path, original);
        // A copy with that name already exists, so the kept original must get another name.
        WriteFile(Path(QStringLiteral("Backups/Old (version 95470).OVD")), "an earlier copy");
        // The last argument names the file for messages.
        QVERIFY(OpenCollectionFile(s, path, false, path));
        AddCoin(s);
        s.DataModified = true;
        // 120 ticks trigger one automatic save over the old file.
        for (int i = 0; i < 120; ++i)
            AutoSaveTick(s);
        QVERIFY(!s.DataModified);
        QCOMPARE(LoadedCoins(path), 2);
        QCOMPARE(ReadAll(Path(QStringLiteral("Backups/Old (version 95470).OVD"))), QByteArray("an earlier copy"));
        // The original bytes are kept under the next free name, with ", 2" added.
        QCOMPARE(ReadAll(Path(QStringLiteral("Backups/Old (version 95470, 2).OVD"))), original);
        // The rotating copy is named from Old.v2.OVD cut at its first dot and holds the two-coin
        // collection.
        QCOMPARE(LoadedCoins(Path(QStringLiteral("Backups/Old_01.OVD"))), 2);
        // The file is of the current version now: no further copy.
        s.DataModified = true;
        QVERIFY(SaveDataToFile(s, true, false));
        // A second save on the same day reuses slot 01 and adds no version copy.
        QCOMPARE(platform::sortedEntries(Path(QStringLiteral("Backups"))),
                 (QStringList{"Old (version 95470).OVD", "Old (version 95470, 2).OVD", "Old_01.OVD"}));
    }

    // A file that fails part-way while another collection is open leaves
    // that collection exactly as it was: same entries, same file, nothing
    // to save, and closing asks nothing.
    void failedOpenLeavesTheOpenCollection()
    {
        tMainState &s = *s_;
        AddCoin(s, QStringLiteral("mine"));
        s.LastFileName = Path(QStringLiteral("Mine.OVD"));
        SaveCollectionFile(s, s.LastFileName);
        tMainState other;
        for (int i = 0; i < 50; ++i)
            AddCoin(other, QStringLiteral("theirs"));
        const QByteArray whole = CollectionFileBytes(other);
        const QString broken = Path(QStringLiteral("Broken.OVD"));
        // Two thirds of a 50-coin file is a file that starts well and fails part-way.
        WriteFile(broken, whole.left(whole.size() * 2 / 3));
        ui_->answer(QStringLiteral("OK"));
        // The one OK answers the load error message.
        QVERIFY(!OpenCollectionFile(s, broken, false, QStringLiteral("Broken.OVD")));
        QCOMPARE(ui_->Messages.size(), size_t(1));
        QCOMPARE(s.CoinList.size(), size_t(1));
        QCOMPARE(s.CoinList[0]->Notes, QStringLiteral("mine"));
        // The old coin still belongs to the old root folder, so nothing of the failed file was
        // mixed in.
        QCOMPARE(s.CoinList[0]->Folder, s.EntireCollection.get());
        QCOMPARE(s.LastFileName, Path(QStringLiteral("Mine.OVD")));
        QVERIFY(!s.DataModified);
        // Closing asks nothing, as the message count stays at one.
        QVERIFY(FormCloseQuery(s));
        QCOMPARE(ui_->Messages.size(), size_t(1));
    }

    // Opening: a failed read shows the message and leaves no file name
    // pointing at the failed file; a good one becomes the collection's file
    // and stands first in the recent list.
    void openSetsTheFileNameOnlyAfterARead()
    {
        tMainState &s = *s_;
        const QString bad = Path(QStringLiteral("Broken.OVD"));
        WriteFile(bad, "this is not a collection");
        ui_->answer(QStringLiteral("OK"));
        QVERIFY(!OpenCollectionFile(s, bad, false, QStringLiteral("Broken.OVD")));
        // Lines in the message are separated by carriage returns.
        QCOMPARE(ui_->Messages[0].Text, QStringLiteral("Orvanta was unable to load the file\r\"Broken.OVD\".\r"
                                                       "The file is not an Orvanta collection."));
        QVERIFY(s.LastFileName.isEmpty());
        // The failed file is not in the recent list.
        QVERIFY(RecentFiles().first().isEmpty());

        tMainState other;
        AddCoin(other);
        const QString good = Path(QStringLiteral("Good.OVD"));
        SaveCollectionFile(other, good);
        QVERIFY(OpenCollectionFile(s, good, false, good));
        QCOMPARE(s.LastFileName, good);
        QCOMPARE(s.CoinList.size(), size_t(1));
        QCOMPARE(RecentFiles().first(), good);
    }

    // A writer killed in the middle of saving a large collection leaves the
    // file it was replacing whole and readable.
    void killedWriterLeavesThePreviousFile()
    {
        tMainState &s = *s_;
        AddCoin(s, QStringLiteral("the previous file"));
        const QString target = Path(QStringLiteral("Big.OVD"));
        SaveCollectionFile(s, target);
        const QByteArray before = ReadAll(target);

        QProcess writer;
        // An outside program, given the target path and a coin count, writes a 200000-coin
        // collection to the target.
        writer.start(QStringLiteral(BIG_COLLECTION_WRITER), {target, QStringLiteral("200000")});
        QVERIFY(writer.waitForStarted());
        // The kill lands while the writer holds a partly written file in the
        // target's folder open (its temporary file, named or not).
        const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(writer.processId());
        auto writingNow = [&] {
            const QDir fds(fdFolder);
            for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                const QString link = QFile::symLinkTarget(fds.filePath(fd));
                struct stat st {};
                // stat on the descriptor link follows it to the open file, even one without a
                // name, and a size above zero means writing has begun.
                if (link.startsWith(tmp_.path()) && ::stat(QFile::encodeName(fds.filePath(fd)).constData(), &st) == 0 &&
                    st.st_size > 0)
                    return true;
            }
            return false;
        };
        // Waits up to two minutes for the write to start; the kill follows in either case so the
        // writer never outlives the test.
        const bool midWrite = QTest::qWaitFor(writingNow, 120000);
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        QVERIFY(midWrite);
        QVERIFY(writer.waitForFinished());
        // SIGKILL ends the writer as a crash, with no chance to clean up.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QByteArray after = ReadAll(target);
        // Either the whole new collection arrived before the kill, or the previous one-coin file
        // is still there unchanged.
        if (after != before)
            QCOMPARE(LoadedCoins(target), 200000);  // a save completed whole
        else
            QCOMPARE(LoadedCoins(target), 1);
    }
};

QTEST_MAIN(tst_CollectionLifecycle)
#include "tst_collectionlifecycle.moc"
