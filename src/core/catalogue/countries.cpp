/*
 * Builds the list of catalogue countries from the structure files in the countries folder, then
 * applies those files to the series tree, either adding and updating series or only comparing them
 * and marking differences. LoadCountries reads each file's header into CountryList and sorts it.
 * LoadCountryStructures refuses to start while another load runs, then drives a tStructureLoad.
 * That load walks a class of countries, reads each file whole, and applies its records through an
 * index by coin type that is built only when needed. LoadCountryStructuresKeepLocked wraps that
 * load so that series which may not move return to their places, and CheckForNewTypes and
 * UpdateSeries1Click combine these steps.
 */
#include "core/catalogue/countries.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTime>

#include "core/model/currproc.h"
#include "core/model/dates.h"
#include "core/program/epicmessage.h"
#include "core/model/helpers.h"
#include "core/program/log.h"
#include "core/model/seriestree.h"
#include "core/files/structurefile.h"
#include "core/files/valuestream.h"
#include "platform/paths.h"

namespace {

// Routine numbers handed to CurrProcGuard, one for each routine below that sets a guard.
constexpr int LoadCountriesBlock = 10601;
constexpr int LoadStructuresBlock = 10602;
constexpr int KeepLockedBlock = 10603;
constexpr int CountryClassBlock = 10604;
constexpr int CountryFileBlock = 10605;
constexpr int ApplyRecordBlock = 10606;
constexpr int GroupUserSeriesBlock = 10607;
constexpr int CheckForNewTypesBlock = 10600;
constexpr int UpdateSeriesBlock = 10608;

constexpr int FirstUserSeries = 1000000;  // numbers above are the user's own series
// Records applied between two runs of window events; the count carries over from one file to the
// next.
constexpr int RecordsPerEventPass = 256;
// Tag2 value of a series that has no remembered place.
constexpr int LockedNone = -1;

void ShowStatus(tMainState &s, const QString &text)
{
    Q_EMIT s.Events->SetStatusText(text);
}

// Appends to the log's last line, as the log's " <Done>" marks do.
void LogAppend(const QString &text)
{
    // Nothing is written while logging is off; with an empty log the text starts a new entry
    // instead.
    if (!LogMode)
        return;
    if (LogList.isEmpty())
        LogEntry(text);
    else
        LogList.last() += text;
}

// Case-insensitive, locale-aware order of series names.
int CompareNames(const QString &a, const QString &b)
{
    // Built once on the first call and shared by every later comparison.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

// Code units compared with only the ASCII letters upper-cased, so that the
// order is the same in every locale.
int CompareDescriptions(const QString &a, const QString &b)
{
    // The common length is compared first: "abc" and "ABD" become "ABC" and "ABD" and give -1 at
    // the third unit, while letters outside a to z, accented ones included, are compared as they
    // stand.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal common parts the shorter string comes first, so "AB" sorts before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

using tChildList = std::vector<std::unique_ptr<tnodeinfo>>;

int IndexInList(const tChildList &list, const tnodeinfo *node)
{
    // Linear search by address; -1 when node is not in the list.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == node)
            return static_cast<int>(i);
    return -1;
}

// Takes the item at from out and puts it back so that it stands at to.
void MoveItem(tChildList &list, int from, int to)
{
    if (from == to)
        return;
    // Erasing before inserting makes to an index into the final list: [A,B,C,D] with from 0 and to
    // 2 becomes [B,C,A,D]. Both indexes must lie within the list.
    auto item = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
}

bool IsSelfOrBelow(const tnodeinfo *candidate, const tnodeinfo *node)
{
    // Walks from candidate up through its parents, so the result is true when node is candidate
    // itself or one of its ancestors; a null candidate gives false.
    for (const tnodeinfo *n = candidate; n; n = n->ParentNode)
        if (n == node)
            return true;
    return false;
}

void MoveUnder(tnodeinfo *node, tnodeinfo *newParent)
{
    // node must have a parent and stand in its child list; its owning pointer is taken out of that
    // list and appended at the end of newParent's, with ParentNode switched before the append.
    tChildList &old = node->ParentNode->ChildNodes;
    const int at = IndexInList(old, node);
    auto owned = std::move(old[static_cast<size_t>(at)]);
    old.erase(old.begin() + at);
    node->ParentNode = newParent;
    newParent->ChildNodes.push_back(std::move(owned));
}

void MoveToEndOfSiblings(tnodeinfo *node)
{
    tChildList &list = node->ParentNode->ChildNodes;
    // The last index of the list is the target, since MoveItem erases before it inserts.
    MoveItem(list, IndexInList(list, node), static_cast<int>(list.size()) - 1);
}

// Measures count as equal when they agree to a tenth of a millimetre.
double Tenths(float mm)
{
    // Scaling by ten and rounding to a whole number: 24.26 and 24.34 both give 243 and count as
    // equal, while 24.36 gives 244.
    return std::nearbyint(static_cast<double>(mm) * 10.0);
}

void SetBit(uint16_t &bits, uint16_t bit, bool on)
{
    // Sets or clears bit in bits as on says, leaving the other bits as they are.
    bits = static_cast<uint16_t>(on ? (bits | bit) : (bits & ~bit));
}

// The header's date (day number with the time as fraction) in the locale's
// short date and long time form, for the log.
QString StructureDateText(double date)
{
    // Values outside this range, infinities and NaN give an empty text rather than a date.
    if (!std::isfinite(date) || date < -693593 || date > 2958465)
        return QString();
    const double day = std::floor(date);
    // The fraction becomes milliseconds into the day, and the modulo turns a fraction that rounds
    // up to a whole day into midnight rather than an invalid time; 45000.5 gives day 45000 and
    // 43200000 ms, which is noon.
    const int ms = static_cast<int>(std::lround((date - day) * 86400000.0)) % 86400000;
    return FormatShortDate(static_cast<int>(day)) + QLatin1Char(' ') +
           QLocale().toString(QTime::fromMSecsSinceStartOfDay(ms), QLocale::LongFormat);
}

// Header of one file as the start-up scan reads it; null when the file is
// not a whole catalogue file.
std::unique_ptr<tCountryInfo> ReadCountryHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 realSize = file.size();
    // Headers are small; the whole file is read only when one is not.
    QByteArray data = file.read(std::min<qint64>(realSize, 64 * 1024));
    // When the header does not parse from the first block, the rest of the file is appended and
    // the parse is tried again; a failure with the whole file in hand logs the path and gives
    // null. A 100 KB file reads 64 KB first and the remaining 36 KB only when needed.
    for (;;) {
        ValueReader r(data);
        try {
            // The leading raw 64-bit value must equal the file's size on disk; any other value
            // means the file is not whole, and it is skipped without a log entry.
            if (r.ReadRawInt64() != realSize)
                return nullptr;
            ValueReader whole(data);
            tStructureHeader h = ReadStructureHeader(whole);
            auto info = std::make_unique<tCountryInfo>(std::move(h.Country));
            info->UpdateStatus = 0;
            return info;
        } catch (const StreamReadError &) {
            if (data.size() >= realSize) {
                LogEntry(QStringLiteral("OVCD: unreadable header ") + path);
                return nullptr;
            }
            data += file.readAll();
        }
    }
}

void ShowUnreadable(const QString &name)
{
    // Names the file as name plus .OVCD; the user has only an OK button.
    ShowEpicMessage(QStringLiteral("The file ") + name + QStringLiteral(".OVCD") +
                        QStringLiteral(", which contains the default structures for") + QLatin1Char(' ') + name +
                        QStringLiteral(", is unreadable."),
                    QStringLiteral("OK"), {}, {}, {}, {}, {}, 2);
}

// Runs one load of country structure files into the tree and counts the records it meets. It keeps
// a coin-type index that is built only when a record first needs it and dropped whenever window
// events change the tree generation. It writes the first series it touches into the caller's
// firstNode through a reference. mode_ picks add-or-update against compare-only; onlyLoaded_
// limits a class load to countries already in the collection and turns on the added marks;
// keepPlaces_ stops moves of series already present.
class tStructureLoad {
public:
    tStructureLoad(tMainState &s, uint8_t mode, bool onlyLoaded, bool keepPlaces, tnodeinfo *&firstNode)
        : s_(s), root_(s.EntireCollection.get()), mode_(mode), onlyLoaded_(onlyLoaded), keepPlaces_(keepPlaces),
          first_(firstNode)
    {
    }

    int Run(int classID)
    {
        LogEntry(QStringLiteral(">>>>> Load Countries Section <<<<<"));
        LogEntry(QStringLiteral("OVCD: Dictionary.init"));
        // The caller's pointer is cleared, so after Run it names the root for a class at or above
        // FirstCountryClass, else the first series a record touched, or stays null.
        first_ = nullptr;
        // The index is built when the first record needs it: a country
        // without a structure file or records costs no walk over the tree.
        indexed_ = false;
        generation_ = s_.TreeGeneration;
        LogEntry(QStringLiteral("OVCD: Dictionary loaded"));
        records_ = 0;
        LoadCountryClass(classID);
        LogEntry(QStringLiteral("OVCD: Class Complete"));
        // The count of records seen across every file of the load, compared or applied alike.
        return records_;
    }

private:
    // Series by number over the whole tree. A damaged collection may hold a
    // number twice; the first one in tree order is the one the loader uses,
    // so no further duplicate is ever created.
    void BuildIndex()
    {
        indexed_ = true;
        index_.clear();
        for (tnodeinfo *n : PreOrder(root_))
            if (!index_.contains(n->CoinType))
                index_.insert(n->CoinType, n);
        // Recording the generation ties the index to the tree it was built from.
        generation_ = s_.TreeGeneration;
    }

    // Window events may run a command that frees series; the index and the
    // first node are then looked up afresh.
    void LetEventsRun()
    {
        Q_EMIT s_.Events->ProcessEvents();
        // An unchanged generation means no series was freed, so the index and first_ stay valid.
        if (s_.TreeGeneration == generation_)
            return;
        generation_ = s_.TreeGeneration;
        indexed_ = false;
        if (first_) {
            // first_ survives only while it is still reachable from the root; otherwise it is
            // cleared rather than left pointing at a freed series.
            const std::vector<tnodeinfo *> all = PreOrder(root_);
            if (std::find(all.begin(), all.end(), first_) == all.end())
                first_ = nullptr;
        }
    }

    // Whether a list entry belongs to a class, and the kind the file step
    // takes for it.
    bool ClassMember(int classID, const tCountryInfo &c, int &kind) const
    {
        // AnyKind is the default; only the continent and all-classes branch picks a kind.
        kind = AnyKind;
        switch (classID) {
        case ExonumiaClass:
            return c.Tab == 2;
        case FantasyClass:
            return c.Tab == 3;
        case AutoAddClass:
            return !AutoAddRefused(s_, c.CountryID);
        default:
            // Even class IDs load coin entries, odd ones paper entries.
            kind = classID % 2 == 0 ? CoinsKind : PaperKind;
            if (classID >= AllCoinsClass)
                return true;
            // Each pair of class IDs from FirstContinentClass covers one continent, numbered from
            // 1: FirstContinentClass and the next ID give continent 1, the two after them
            // continent 2.
            return c.Continent == (classID - FirstContinentClass) / 2 + 1;
        }
    }

    void LoadCountryClass(int classID)
    {
        CurrProcGuard guard(CountryClassBlock);
        LogEntry(QStringLiteral("OVCD: Country Class ID=%1 Mode=%2").arg(classID).arg(mode_));
        // A class load reports the root as its first node, so no record sets it.
        if (classID >= FirstCountryClass)
            first_ = root_;
        // An ID outside the country-class range is itself a country ID and loads that one
        // country's file with either kind.
        if (classID < FirstCountryClass || classID > LastCountryClass) {
            LoadCountryFile(classID, AnyKind);
        } else if (!s_.CountryList.empty()) {
            const int count = static_cast<int>(s_.CountryList.size());
            Q_EMIT s_.Events->SetProgress(0, count - 1);
            Q_EMIT s_.Events->ShowProgress(true);
            Q_EMIT s_.Events->CalcVisibleNodes();
            Q_EMIT s_.Events->FormResize();
            for (int i = 0; i < count; ++i) {
                Q_EMIT s_.Events->SetProgress(i, count - 1);
                const tCountryInfo &c = *s_.CountryList[static_cast<size_t>(i)];
                int kind = AnyKind;
                if (!ClassMember(classID, c, kind))
                    continue;
                // Entries on tab 2 and above are left out of coin and paper classes; they load
                // only through their own classes.
                if (c.Tab >= 2 && kind != AnyKind)
                    continue;
                const int id = c.CountryID;
                // Events run once per country before its file is opened, so a freed tree is
                // noticed before any lookup.
                LetEventsRun();
                // When updating only what the collection already holds, countries not yet loaded
                // are passed over.
                if (mode_ == StructureAddUpdate && onlyLoaded_ && !CountryIsLoaded(s_, id))
                    continue;
                LoadCountryFile(id, kind);
            }
            Q_EMIT s_.Events->ShowProgress(false);
            Q_EMIT s_.Events->CalcVisibleNodes();
            Q_EMIT s_.Events->FormResize();
        }
        Q_EMIT s_.Events->SetMainCaption();
    }

    const tCountryInfo *FindEntry(int countryID, int kind) const
    {
        // The first entry with the ID wins; CoinsKind skips paper entries, PaperKind skips coin
        // entries, and AnyKind takes either.
        for (const auto &c : s_.CountryList) {
            if (c->CountryID != countryID)
                continue;
            if ((kind == CoinsKind && c->IsPaper) || (kind == PaperKind && !c->IsPaper))
                continue;
            return c.get();
        }
        return nullptr;
    }

    void LoadCountryFile(int countryID, int kind)
    {
        CurrProcGuard guard(CountryFileBlock);
        LogEntry(QStringLiteral("OVCD: Country Step ID=%1").arg(countryID));
        const tCountryInfo *entry = FindEntry(countryID, kind);
        if (!entry)
            return;
        const QString path = entry->Path;
        const QString name = entry->Name;
        LogEntry(QStringLiteral("OVCD: Load ") + path);
        // Files at or below MaxIgnoredStructureFileSize are passed over but still logged as
        // complete; a failed read ends the step without that log line.
        if (GetFileSize(path) > MaxIgnoredStructureFileSize && !ApplyFile(path, name))
            return;
        LogEntry(QStringLiteral("OVCD: Complete ") + path);
    }

    // False when the file could not be read; the user has been told.
    bool ApplyFile(const QString &path, const QString &name)
    {
        QFile file(platform::toSlashes(path));
        if (!file.open(QIODevice::ReadOnly)) {
            ShowUnreadable(name);
            return false;
        }
        const QByteArray data = file.readAll();
        file.close();
        tStructureHeader header;
        std::vector<tStructureRecord> records;
        try {
            ValueReader sizeField(data);
            if (sizeField.ReadRawInt64() != data.size())
                return true;  // not a whole file: passed over without a word
            // The whole file is read before anything is applied, so a
            // damaged one changes nothing in the tree.
            ValueReader r(data);
            header = ReadStructureHeader(r);
            records = ReadStructureRecords(r, header);
        } catch (const StreamReadError &) {
            LogEntry(QStringLiteral("OVCD: Unreadable ") + path);
            ShowUnreadable(name);
            return false;
        }
        // Logs the size stored in the header and its date text, which is empty for a date out of
        // range.
        LogEntry(QStringLiteral("OVCD: Size %1 Date ").arg(header.FileSize) + StructureDateText(header.Date));
        for (const tStructureRecord &rec : records) {
            if (tnodeinfo *created = AddOrUpdateSeries(rec))
                MarkCreated(created);
            // sinceEvents_ is kept across files, so events run every 256 records of the whole
            // load, not of each file.
            if (++sinceEvents_ >= RecordsPerEventPass) {
                sinceEvents_ = 0;
                LetEventsRun();
            }
        }
        return true;
    }

    void MarkCreated(tnodeinfo *node)
    {
        // The added marks are cleared first, so a new series carries them only when onlyLoaded_
        // asks for them.
        node->GlyphStats &= static_cast<uint16_t>(~(GlyphAdded | GlyphChildAdded));
        if (onlyLoaded_) {
            node->GlyphStats |= GlyphAdded;
            // Ancestors get the child-added mark up to but not including the root, which is marked
            // only when it is the direct parent; with root, country and series, only the country
            // is marked.
            for (tnodeinfo *p = node->ParentNode; p; p = p->ParentNode) {
                if (p == root_ && p != node->ParentNode)
                    break;
                p->GlyphStats |= GlyphChildAdded;
            }
        }
        struct tSpecial {
            int CoinType;
            tnodeinfo *tMainState::*Ref;
        };
        static const tSpecial specials[] = {
            {345, &tMainState::QuarterNode},    {375, &tMainState::ATBNode},
            {356, &tMainState::DollarNode},     {442, &tMainState::WomenNode},
            {377, &tMainState::ATBFiveOzNode},  {379, &tMainState::QuarterFDCNode},
            {380, &tMainState::DollarFDCNode},  {417, &tMainState::InnovationNode},
        };
        // When the created series has one of the listed coin types, the tMainState pointer paired
        // with that type is set to it.
        for (const tSpecial &sp : specials)
            if (node->CoinType == sp.CoinType)
                s_.*(sp.Ref) = node;
    }

    void CompareSeries(tnodeinfo *node, const tStructureRecord &rec)
    {
        // Works on a copy of the marks and stores it once at the end.
        uint16_t g = node->GlyphStats;
        // The parent and name marks are set or cleared on each comparison, so they follow the
        // current state; a series with no parent keeps its parent mark as it was.
        if (node->ParentNode)
            SetBit(g, GlyphParentDiffers, node->ParentNode->CoinType != rec.Parent);
        SetBit(g, GlyphNameDiffers, node->NodeName != rec.NodeName);
        // The remaining marks only accumulate: the user clears them by
        // updating the series.
        if (node->FaceValueCode.compare(rec.FaceValueCode, Qt::CaseInsensitive) != 0)
            g |= GlyphFaceCodeDiffers;
        if (node->FaceValueAmount != rec.FaceValueAmount)
            g |= GlyphFaceAmountDiffers;
        if (node->CoinShape != rec.CoinShape)
            g |= GlyphShapeDiffers;
        // The sub-shape and the second measure are compared only for shapes that use them, judged
        // by the collection's shape.
        if (node->CoinSubShape != rec.CoinSubShape && ShapeHasSubShape(node->CoinShape))
            g |= GlyphSubShapeDiffers;
        if (Tenths(node->Measure1) != Tenths(rec.Measure1))
            g |= GlyphMeasure1Differs;
        if (Tenths(node->Measure2) != Tenths(rec.Measure2) && ShapeHasSecondMeasure(node->CoinShape))
            g |= GlyphMeasure2Differs;
        // Only the colour is compared; the style bits above it are the user's.
        if ((node->FontCode & 0x0F) != (rec.FontCode & 0x0F))
            g |= GlyphFontDiffers;
        if (node->NodeMode != rec.NodeMode)
            g |= GlyphNodeModeDiffers;
        node->GlyphStats = g;
    }

    // Returns the series when the record created it.
    tnodeinfo *AddOrUpdateSeries(const tStructureRecord &rec)
    {
        CurrProcGuard guard(ApplyRecordBlock);
        // Every record counts, whether it is compared, applied or finds no series.
        ++records_;
        // In compare mode a record whose coin type is not in the tree is only counted; nothing is
        // created.
        if (mode_ != StructureAddUpdate) {
            if (tnodeinfo *node = Index().value(rec.CoinType))
                CompareSeries(node, rec);
            return nullptr;
        }
        // Only records directly under the root change the status text.
        if (rec.Parent == RootCoinType)
            ShowStatus(s_, (onlyLoaded_ ? QStringLiteral("Updating ") : QStringLiteral("Adding ")) + rec.NodeName);
        // A parent coin type not in the tree falls back to the root.
        tnodeinfo *parent = Index().value(rec.Parent, root_);
        tnodeinfo *node = Index().value(rec.CoinType);
        tnodeinfo *created = nullptr;
        // Adding from the Countries Explorer only fills in what is missing:
        // the series already in the collection keep their places, the
        // user's own among them.
        const bool keepPlaces = keepPlaces_;
        if (node) {
            // A catalogue parent inside the series' own subtree would cut the
            // subtree off the tree; such a move is refused.
            if (!keepPlaces && node->MoveOK && node != root_ && node->ParentNode != parent &&
                !IsSelfOrBelow(parent, node))
                MoveUnder(node, parent);
            // UpdateOK decides whether catalogue fields are copied; FontCode, Themes and the flags
            // of an existing series are not touched here.
            if (node->UpdateOK) {
                node->NodeName = rec.NodeName;
                node->Obverse = rec.Obverse;
                node->Reverse = rec.Reverse;
                node->CoinShape = rec.CoinShape;
                node->CoinSubShape = rec.CoinSubShape;
                node->Measure1 = rec.Measure1;
                node->Measure2 = rec.Measure2;
                node->NodeMode = rec.NodeMode;
                node->FaceValueCode = rec.FaceValueCode;
                node->FaceValueAmount = rec.FaceValueAmount;
            }
            if (!keepPlaces) {
                // Below the root, each updated series goes to the end of its siblings, so siblings
                // end up in the order the records come in; countries under the root keep their
                // alphabetical place.
                if (node->ParentNode && node->ParentNode != root_)
                    MoveToEndOfSiblings(node);
                GroupUserSeries(rec.NodeName, parent, node);
            }
        } else {
            LogEntry(QStringLiteral("Add Series %1").arg(rec.CoinType));
            // -1 is the position passed for any parent other than the root.
            int at = -1;
            if (parent == root_) {
                // Countries stay in alphabetical order under the root.
                const tChildList &top = root_->ChildNodes;
                at = static_cast<int>(top.size());
                for (size_t i = 0; i < top.size(); ++i)
                    if (CompareNames(top[i]->NodeName, rec.NodeName) >= 0) {
                        at = static_cast<int>(i);
                        break;
                    }
            }
            node = AddChildNode(parent, rec.CoinType, at);
            node->NodeName = rec.NodeName;
            node->Obverse = rec.Obverse;
            node->Reverse = rec.Reverse;
            node->FaceValueCode = rec.FaceValueCode;
            node->FaceValueAmount = rec.FaceValueAmount;
            node->NodeMode = rec.NodeMode;
            node->CoinShape = rec.CoinShape;
            node->CoinSubShape = rec.CoinSubShape;
            node->Measure1 = rec.Measure1;
            node->Measure2 = rec.Measure2;
            // Only the low six bits of the record's font code are kept.
            node->FontCode = rec.FontCode & 0x3F;
            node->Themes = rec.Themes;
            node->Favorite = false;
            // A new series allows updates and moves and has no remembered place.
            node->UpdateOK = true;
            node->MoveOK = true;
            node->Expanded = true;
            node->Tag2 = LockedNone;
            if (parent != root_ && !keepPlaces)
                GroupUserSeries(rec.NodeName, parent, node);
            // The index learns the new series at once, so later records in the same file can find
            // it as their parent.
            Index().insert(rec.CoinType, node);
            created = node;
        }
        // first_ takes the first series a record touches when neither the root nor an earlier
        // series was set.
        if (!first_)
            first_ = node;
        s_.DataModified = true;
        return created;
    }

    tMainState &s_;
    tnodeinfo *root_;
    uint8_t mode_;
    bool onlyLoaded_;
    bool keepPlaces_;
    // Reference to the caller's firstNode, written as the load goes.
    tnodeinfo *&first_;
    // Builds the index on first use after it has been marked stale.
    QHash<int32_t, tnodeinfo *> &Index()
    {
        if (!indexed_)
            BuildIndex();
        return index_;
    }

    QHash<int32_t, tnodeinfo *> index_;
    bool indexed_ = false;
    // Tree generation that the index and first_ were last checked against.
    uint64_t generation_ = 0;
    int records_ = 0;
    // Records applied since window events last ran.
    int sinceEvents_ = 0;
};

// Puts every series whose Tag2 remembers a place back there, from the front
// of each sibling list; a place past the end of a list that shrank meanwhile
// becomes its end.
void RestoreLockedPositions(tnodeinfo *top)
{
    // Each list is put in order before its members' own lists are visited.
    ForEachNode(top, [](tnodeinfo *node) {
        tChildList &list = node->ChildNodes;
        size_t i = 0;
        while (i < list.size()) {
            tnodeinfo *c = list[i].get();
            // A series with a remembered place is moved there and its Tag2 cleared, and i does not
            // advance because another series now stands at i: [A,B,X] with X at place 0 becomes
            // [X,A,B], then B at index 2 is checked and the walk ends.
            if (c->Tag2 >= 0) {
                // A place beyond the list's current end is clamped to its last index.
                const int to = std::min(c->Tag2, static_cast<int>(list.size()) - 1);
                c->Tag2 = LockedNone;
                MoveItem(list, static_cast<int>(i), to);
            } else {
                ++i;
            }
        }
    });
}

// Frees the price entries before a full reload, keeping those of countries
// with unsaved edits, detached, for the reload to attach again; nothing may
// keep pointing at a freed entry.
void ReleasePriceEntries(tMainState &s)
{
    // No coin keeps a pointer into the price list before any entry is freed.
    for (auto &coin : s.CoinList)
        coin->PriceInfo = nullptr;
    std::unordered_set<const tPriceInfo *> freed;
    std::erase_if(s.PriceList, [&](const std::unique_ptr<tPriceInfo> &p) {
        const int c = CoinTypeToCountry(p->CoinType);
        // Entries whose coin type maps to a country with unsaved price edits are kept, detached
        // from their folder.
        if (c >= 0 && c <= MaxCountry && s.PricesModifiedArray[static_cast<size_t>(c)]) {
            p->Folder = nullptr;
            return false;
        }
        // Freed addresses are only compared, never read, when CurrPriceList is cleared below.
        freed.insert(p.get());
        return true;
    });
    // CurrPriceList holds pointers it does not own; every one that pointed at a freed entry is
    // dropped.
    std::erase_if(s.CurrPriceList, [&](const tPriceInfo *p) { return freed.count(p) != 0; });
}

} // namespace

void SortCountryList(OwningList<tCountryInfo> &list)
{
    // Continent, then kind, then description: the same order as exchanging
    // neighbours until none is out of place, and stable as that is.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        if (a->Continent != b->Continent)
            return a->Continent < b->Continent;
        // Within a continent, coin entries come before paper ones.
        if (a->IsPaper != b->IsPaper)
            return !a->IsPaper;
        return CompareDescriptions(a->Description, b->Description) < 0;
    });
}

void LoadCountries(tMainState &s)
{
    CurrProcGuard guard(LoadCountriesBlock);
    LogEntry(QStringLiteral("Load Countries.init"));
    // The folder is joined to entry names as it stands, so it must end with a separator.
    const QString folder = s.CountriesRedirect;
    if (!folder.isEmpty()) {
        for (const QString &entry : platform::sortedEntries(platform::toSlashes(folder))) {
            const QString upper = entry.toUpper();
            // COMMEMORATIVES.OVCD and any name not ending in .OVCD, both compared upper-cased, are
            // skipped.
            if (upper == QLatin1String("COMMEMORATIVES.OVCD") || !upper.endsWith(QLatin1String(".OVCD")))
                continue;
            const QString path = folder + entry;
            // Directories and files at or below MaxIgnoredStructureFileSize are skipped.
            if (!QFileInfo(platform::toSlashes(path)).isFile() || GetFileSize(path) <= MaxIgnoredStructureFileSize)
                continue;
            std::unique_ptr<tCountryInfo> info = ReadCountryHeader(platform::toSlashes(path));
            if (!info)
                continue;
            info->Path = path;
            // A country ID already in the list keeps its first entry, whether that came from an
            // earlier file of the scan or was there before it.
            const bool known = std::any_of(s.CountryList.begin(), s.CountryList.end(),
                                           [&](const auto &c) { return c->CountryID == info->CountryID; });
            if (!known)
                s.CountryList.push_back(std::move(info));
        }
    }
    // Marks the Load Countries log line as done.
    LogAppend(QStringLiteral(" <Done>"));
    SortCountryList(s.CountryList);
}

QString GetCountryName(const tMainState &s, int countryID)
{
    // IDs from UserCountry up need no lookup; an unknown ID gives an empty name.
    if (countryID >= UserCountry)
        return QStringLiteral("User");
    for (const auto &c : s.CountryList)
        if (c->CountryID == countryID)
            return c->Name;
    return QString();
}

bool AutoAddRefused(const tMainState &s, int countryID)
{
    // One character per country ID, and only an N refuses: with "YNY", country 1 is refused and
    // country 3, past the end, is not.
    return countryID >= 0 && countryID < s.AutoAddStr.size() && s.AutoAddStr[countryID] == QLatin1Char('N');
}

int LoadCountryStructures(tMainState &s, int classID, uint8_t mode, bool onlyLoaded, tnodeinfo *&firstNode,
                          bool keepPlaces)
{
    CurrProcGuard guard(LoadStructuresBlock);
    // firstNode is cleared even when the load is refused.
    firstNode = nullptr;
    // A load lets window events run; one started from such an event would
    // change the tree under the running one's feet.
    if (s.StructureLoadActive) {
        LogEntry(QStringLiteral("OVCD: a load is already running"));
        return 0;
    }
    s.StructureLoadActive = true;
    struct tActive {
        bool &flag;
        // The destructor clears the flag on every exit, a thrown exception included.
        ~tActive() { flag = false; }
    } active{s.StructureLoadActive};
    // Returns the number of records seen.
    return tStructureLoad(s, mode, onlyLoaded, keepPlaces, firstNode).Run(classID);
}

int LoadCountryStructuresKeepLocked(tMainState &s, int classID, uint8_t mode, bool onlyLoaded,
                                    tnodeinfo *&firstNode)
{
    CurrProcGuard guard(KeepLockedBlock);
    tnodeinfo *root = s.EntireCollection.get();
    // Each child's Tag2 gets its index when it may not move and LockedNone otherwise; the root
    // stands in no sibling list, so it is never locked.
    root->Tag2 = LockedNone;
    ForEachNode(root, [](tnodeinfo *n) {
        for (size_t i = 0; i < n->ChildNodes.size(); ++i) {
            tnodeinfo *c = n->ChildNodes[i].get();
            c->Tag2 = c->MoveOK ? LockedNone : static_cast<int>(i);
        }
    });
    int result = 0;
    try {
        result = LoadCountryStructures(s, classID, mode, onlyLoaded, firstNode);
    } catch (...) {
        // Locked series are put back before the exception goes on, so no Tag2 is left set.
        RestoreLockedPositions(root);
        throw;
    }
    RestoreLockedPositions(root);
    return result;
}

void GroupUserSeries(const QString &name, tnodeinfo *parent, tnodeinfo *node)
{
    CurrProcGuard guard(GroupUserSeriesBlock);
    tChildList &list = parent->ChildNodes;
    // With fewer than two children there is nothing to group.
    if (list.size() < 2)
        return;
    // From the back of the list, each user series other than node whose name agrees with name over
    // the shorter of the two lengths, case ignored, is moved to node's current index; "Euro" and
    // "Euro Coins" agree over four characters.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const tnodeinfo *e = list[static_cast<size_t>(i)].get();
        if (e == node || e->CoinType <= FirstUserSeries)
            continue;
        const qsizetype n = std::min(name.size(), e->NodeName.size());
        if (CompareNames(name.left(n), e->NodeName.left(n)) != 0)
            continue;
        // Moving to node's index puts a series that stood before node just after it, and one that
        // stood after node just before it: [U,A,N] becomes [A,N,U], and [N,U] becomes [U,N].
        const int at = IndexInList(list, node);
        if (at >= 0)
            MoveItem(list, i, at);
    }
}

void CheckForNewTypes(tMainState &s)
{
    CurrProcGuard guard(CheckForNewTypesBlock);
    ShowStatus(s, QStringLiteral("Checking for new types..."));
    std::array<int, CountryTableSize> counts{};
    // Counts series per country, leaving out coin types at or below RootCoinType and countries
    // outside 0 to MaxCountry.
    ForEachNode(s.EntireCollection.get(), [&](tnodeinfo *n) {
        if (n->CoinType > RootCoinType && n->Country >= 0 && n->Country <= MaxCountry)
            ++counts[static_cast<size_t>(n->Country)];
    });
    int total = 0;
    for (int c = 0; c <= MaxCountry; ++c) {
        int &count = counts[static_cast<size_t>(c)];
        // Refused countries and countries with no series are never loaded.
        if (AutoAddRefused(s, c)) {
            count = 0;
        } else if (count > 0) {
            tnodeinfo *first = nullptr;
            // A compare-mode load returns the record count of the country's file, and the surplus
            // over the series in the tree is taken as new types: 40 series and 43 records give 3,
            // and more series than records gives 0. The compare pass also refreshes each series'
            // difference marks.
            const int records = LoadCountryStructures(s, c, StructureCompare, false, first);
            count = std::max(0, records - count);
            total += count;
        }
    }
    if (total > 0) {
        const bool one = total == 1;
        const QString head = one ? QStringLiteral("There is one new coin type")
                                 : QStringLiteral("There are ") + QString::number(total) +
                                       QStringLiteral(" new coin types");
        ShowStatus(s, head);
        const QString question =
            head +
            QStringLiteral(" in the Orvanta database for countries that are currently included in your "
                           "collection.  Would you like to add ") +
            (one ? QStringLiteral("this coin type?") : QStringLiteral("these coin types?"));
        // Answer 1 is Yes.
        if (ShowEpicMessage(question, QStringLiteral("Yes"), QStringLiteral("No"), {}, {}, {}, {}, 2, 3) == 1) {
            Q_EMIT s.Events->ShowProgress(true);
            tnodeinfo *first = nullptr;
            // New types are added only to countries already in the collection, with locked series
            // returned to their places.
            LoadCountryStructuresKeepLocked(s, AutoAddClass, StructureAddUpdate, true, first);
            // Price entries are freed and reloaded so they attach to the new series, then entry
            // counts and dates are worked out again.
            ReleasePriceEntries(s);
            Q_EMIT s.Events->ReloadPriceLists();
            CalcNodeEntries(s);
            CalcNodeDates(s);
            Q_EMIT s.Events->RenderTree();
            s.DataModified = true;
            Q_EMIT s.Events->SetMainCaption();
            Q_EMIT s.Events->ShowProgress(false);
        }
    }
    // The status line is cleared whether or not anything was added.
    ShowStatus(s, QString());
}

void UpdateSeries1Click(tMainState &s)
{
    CurrProcGuard guard(UpdateSeriesBlock);
    Q_EMIT s.Events->ShowProgress(true);
    const tnodeinfo *selected = s.SelectedTreeNode;
    // With nothing or the root selected, every country not refused is updated; otherwise the
    // selected series' country number serves as the class and loads that one country when it lies
    // outside the country-class range.
    const int classID =
        (!selected || selected == s.EntireCollection.get()) ? AutoAddClass : selected->Country;
    tnodeinfo *first = nullptr;
    LoadCountryStructuresKeepLocked(s, classID, StructureAddUpdate, true, first);
    Q_EMIT s.Events->CalcVisibleNodes();
    Q_EMIT s.Events->AssignNodePorts();
    Q_EMIT s.Events->RenderTree();
    s.DataModified = true;
    Q_EMIT s.Events->SetMainCaption();
    ShowStatus(s, QString());
    Q_EMIT s.Events->ShowProgress(false);
}
