/*
 * Drives the Pricing page of a started program with Qt Test, as a collector would use it. Each
 * test builds a tPricing, which opens a new collection, selects a series that has at least two
 * price entries and switches to the Pricing page. The test then clicks grid cells and sends keys
 * to whichever editor the grid has open. It checks the entry values, the modified flags, the cell
 * texts and colours, the undo history and the saved price file. Message boxes are answered in
 * advance through the fixture's Ui, and each answer is queued before the action that raises the
 * box.
 */
#include <QtTest>

#include <optional>

#include <QApplication>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "core/collection/collectionlifecycle.h"
#include "core/model/seriestree.h"
#include "browse/shell/pageswitch.h"
#include "browse/shell/ui/mainform.h"
#include "pricing/pricelists/pricefile.h"
#include "pricing/pricelists/pricelist.h"
#include "pricing/pricelists/ui/pricegridview.h"
#include "pricing/valuation/metals.h"
#include "pricing/valuation/valuation.h"
#include "support/programfixture.h"

// The Pricing page of the running program: clicks on the grid open the
// editors, keys move them, a drag marks a range, and the page's buttons and
// hidden commands change the shown price list.
namespace {

// Walks every node and returns the first leaf series whose coin type has at least two entries in
// the full price list. The root, `other` and any node with a PriceSource are skipped. Returns null
// when no node qualifies.
tnodeinfo *PricedSeries(tMainState &s, const tnodeinfo *other = nullptr)
{
    tnodeinfo *found = nullptr;
    ForEachNode(s.EntireCollection.get(), [&](tnodeinfo *n) {
        // ForEachNode cannot be stopped early, so once `found` is set every later call returns at
        // once, and the first match is kept.
        if (found || n == other || !n->ChildNodes.empty() || n == s.EntireCollection.get() || n->PriceSource)
            return;
        int count = 0;
        for (const auto &p : s.PriceList)
            count += p->CoinType == n->CoinType;
        // Two entries are required because later tests read CurrPriceList[0] and [1] and need
        // entry columns 1 and 2.
        if (count >= 2)
            found = n;
    });
    return found;
}

// A started program with a new collection, a priced series selected and the
// Pricing page open.
struct tPricing {
    tProgramFixture Program;
    tnodeinfo *Series = nullptr;
    TPriceGridView *Grid = nullptr;

    // The order matters: the form is opened, sized and shown before Start. File > New (MenuItem17)
    // then creates the collection that PricedSeries searches. The 900-pixel height leaves room for
    // more than ten rows, and row 10 is used as a grade row. If no priced series exists, Grid
    // stays null and every test's first QVERIFY fails.
    tPricing()
    {
        TMainForm &form = Program.Open();
        form.resize(1200, 900);
        form.show();
        Program.Start();
        Program.Trigger(QStringLiteral("MenuItem17"));
        Series = PricedSeries(State());
        if (!Series)
            return;
        SelectSeries(Series);
        Grid = form.findChild<TPriceGridView *>();
    }
    tMainState &State() { return Program.State(); }
    TMainForm &Form() { return Program.Form(); }
    // Switching to the Series page and back makes the Pricing page be entered again even when it
    // was already current, so the grid reloads for the new node. processEvents lets any queued
    // updates from the signal and the page switch run before the caller reads the grid.
    void SelectSeries(tnodeinfo *node)
    {
        State().SelectedTreeNode = node;
        Q_EMIT State().Events->SeriesSelected();
        Form().PageTabs->setCurrentIndex(PageSeries);
        Form().PageTabs->setCurrentIndex(PagePricing);
        QCoreApplication::processEvents();
    }
    // The centre keeps a click inside the cell whatever its borders are; col 0 is the title column
    // and col 1 the first entry.
    QPoint At(int col, int row) const { return Grid->CellRect(col, row).center(); }
    // Mouse input goes to PriceLayout, the widget that draws the cells, not to the grid view
    // itself.
    void Click(int col, int row) { QTest::mouseClick(Grid->PriceLayout, Qt::LeftButton, {}, At(col, row)); }
    // Scans only the rows the geometry needs. Returns the first row of that kind, or -1, which
    // callers reject with QVERIFY.
    int RowOf(int kind) const
    {
        for (int r = 0; r < Grid->Geometry().RowsNeeded; ++r)
            if (Grid->RowKindAt(r) == kind)
                return r;
        return -1;
    }
    // Looks the button up by objectName; the result is null if no such button exists.
    QPushButton *Button(const char *name) { return Form().findChild<QPushButton *>(QString::fromLatin1(name)); }
    // The widget the keyboard types into, as for a collector at the keyboard.
    QWidget *Typing()
    {
        // QApplication::focusWidget is only meaningful in the active window, so this waits for
        // activation. It returns null if the window never becomes active, and callers verify that.
        Form().activateWindow();
        if (!QTest::qWaitForWindowActive(&Form()))
            return nullptr;
        return QApplication::focusWidget();
    }
    // The value of the entry's slot as the saved price file holds it.
    std::optional<Money> SavedValue(const tPriceInfo &e, size_t slot)
    {
        // Resolves the country name the price file is named after from the entry's coin type, then
        // reads that file back from disk.
        const int country = CoinTypeToCountry(e.CoinType);
        QString name;
        for (const auto &c : State().CountryList)
            if (c->CountryID == country)
                name = c->Name;
        QFile f(PriceFilePath(State(), name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        // An entry matches on coin type, year, mint and variety together. A file that cannot be
        // opened, or one with no matching entry, yields nullopt.
        const tPriceFile file = ReadPriceFile(f.readAll());
        for (const auto &x : file.Entries)
            if (x->CoinType == e.CoinType && x->Year == e.Year && x->Mint == e.Mint && x->Variety == e.Variety)
                return x->Value[slot];
        return std::nullopt;
    }
    // In an editable combo box the keys must reach its line edit, which is where Qt delivers
    // typing, so the key is sent there instead of to the combo.
    void Key(int key, Qt::KeyboardModifiers mods = {})
    {
        QWidget *w = Grid->OpenEditor();
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            w = c->lineEdit();
        QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
    }
};

} // namespace

class tst_PricingPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // US English makes '.' the decimal separator, which the typed amounts such as "123.45" and
    // "12.5" rely on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Column 0 holds the row titles and column 1 the first entry of CurrPriceList. A year of 0 or
    // less shows as an empty cell.
    void pageShowsTheSeriesPrices()
    {
        tPricing p;
        QVERIFY(p.Grid);
        QVERIFY(p.Grid->WholeLayout->isVisible());
        QVERIFY(!p.Form().WarningLabelPrices->isVisible());
        const tPriceGridGeometry &g = p.Grid->Geometry();
        QVERIFY(g.ColsNeeded >= 2);
        QVERIFY(g.RowsNeeded > 10);
        QCOMPARE(p.Grid->CellText(0, 0), QStringLiteral("Year"));
        QCOMPARE(p.Grid->CellText(0, 4), QStringLiteral("Mintage"));
        const tPriceInfo &first = *p.State().CurrPriceList.front();
        QCOMPARE(p.Grid->CellText(1, 0), first.Year > 0 ? QString::number(first.Year) : QString());
        QCOMPARE(p.Grid->CellColor(1, 0), PriceColors::Aqua);
    }

    // A kind of -1 stands for a grade value row; the test uses row 10 for it.
    void clickOpensTheEditorOfTheRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("editor");
        QTest::newRow("year") << int(PriceKindYear) << "DataEdit";
        QTest::newRow("mint") << int(PriceKindMint) << "MintEdit";
        QTest::newRow("grade modifier") << int(PriceKindGM) << "GMEdit";
        QTest::newRow("mintage") << int(PriceKindMintage) << "MintageEdit";
        QTest::newRow("metal") << int(PriceKindMetal) << "MetalEdit";
        QTest::newRow("content") << int(PriceKindContent) << "FloatEdit";
        QTest::newRow("catalogue number") << int(PriceKindCatalog) << "DataEdit";
        QTest::newRow("grade value") << -1 << "ValueEdit";
    }
    void clickOpensTheEditorOfTheRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, editor);
        tPricing p;
        QVERIFY(p.Grid);
        // Row 10 is taken as a grade row. Its slot in Value is its row kind minus PriceKindGrade0.
        const int row = kind >= 0 ? p.RowOf(kind) : 10;
        QVERIFY(row >= 0);
        tPriceInfo &e = *p.State().CurrPriceList.front();
        const int gradeKind = p.Grid->RowKindAt(row);
        if (kind < 0)
            e.Value[static_cast<size_t>(gradeKind - PriceKindGrade0)] = 1234500;
        p.Click(1, row);
        QWidget *open = p.Grid->OpenEditor();
        QVERIFY(open);
        QCOMPARE(open->objectName(), editor);
        QVERIFY(open->isVisible());
        // The editor is placed over the clicked cell, so its top matches the cell's top.
        QCOMPARE(open->geometry().top(), p.Grid->CellRect(1, row).top());
        auto *combo = qobject_cast<QComboBox *>(open);
        const QString text = combo ? combo->currentText() : qobject_cast<QLineEdit *>(open)->text();
        if (kind == PriceKindYear)
            QCOMPARE(text, e.Year > 0 ? QString::number(e.Year) : QString());
        if (kind == PriceKindCatalog)
            QCOMPARE(text, e.Catalog.trimmed());
        if (kind < 0)
            QCOMPARE(text, QStringLiteral("123.45"));
        QCOMPARE(p.Grid->PriceSelectedRow, row);
    }

    // A value typed and confirmed with Enter is marked as a change for its country. SavePriceData1
    // then writes it to that country's price file and clears the flag.
    void editedPriceIsSavedByTheMenu()
    {
        tPricing p;
        QVERIFY(p.Grid);
        const int row = 10;
        const int slot = p.Grid->RowKindAt(row) - PriceKindGrade0;
        tPriceInfo &e = *p.State().CurrPriceList.front();
        p.Click(1, row);
        // Index -1 clears the list choice, so only the edit text is taken on Enter.
        p.Grid->ValueEdit->setCurrentIndex(-1);
        p.Grid->ValueEdit->setEditText(QStringLiteral("4321.5"));
        p.Key(Qt::Key_Return);
        // "4321.5" with four implied decimals is 43215000.
        QCOMPARE(e.Value[static_cast<size_t>(slot)], Money(43215000));
        const int country = CoinTypeToCountry(e.CoinType);
        QVERIFY(p.State().PricesModifiedArray[static_cast<size_t>(country)]);

        p.Program.Trigger(QStringLiteral("SavePriceData1"));
        QVERIFY(!p.State().PricesModifiedArray[static_cast<size_t>(country)]);
        QString name;
        for (const auto &c : p.State().CountryList)
            if (c->CountryID == country)
                name = c->Name;
        QFile f(PriceFilePath(p.State(), name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const tPriceFile file = ReadPriceFile(f.readAll());
        bool found = false;
        // An entry counts only if the saved value matches too, not just its coin type, year and
        // mint.
        for (const auto &x : file.Entries)
            found = found || (x->CoinType == e.CoinType && x->Year == e.Year && x->Mint == e.Mint &&
                              x->Value[static_cast<size_t>(slot)] == Money(43215000));
        QVERIFY(found);
    }

    // Row 0 is the year (DataEdit) and row 1 the mint (MintEdit). Enter moves down and Ctrl+Enter
    // moves up. Going up from row 0 wraps to the last row, and going down from the last row wraps
    // back to row 0.
    void enterMovesDownAndWraps()
    {
        tPricing p;
        QVERIFY(p.Grid);
        p.Click(1, 0);
        QCOMPARE(p.Grid->OpenEditor()->objectName(), QStringLiteral("DataEdit"));
        p.Key(Qt::Key_Return);
        QCOMPARE(p.Grid->PriceSelectedRow, 1);
        QCOMPARE(p.Grid->OpenEditor()->objectName(), QStringLiteral("MintEdit"));
        p.Key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(p.Grid->PriceSelectedRow, 0);
        p.Key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(p.Grid->PriceSelectedRow, p.Grid->Geometry().RowsNeeded - 1);
        p.Key(Qt::Key_Return);
        QCOMPARE(p.Grid->PriceSelectedRow, 0);
        QCOMPARE(p.Grid->OpenEditor()->objectName(), QStringLiteral("DataEdit"));
    }

    void typedValuesAreStoredOrRefused()
    {
        tPricing p;
        QVERIFY(p.Grid);
        tPriceInfo &e = *p.State().CurrPriceList.front();
        const int row = 10;
        const size_t slot = static_cast<size_t>(p.Grid->RowKindAt(row) - PriceKindGrade0);
        // The flag is cleared first so the check below shows that the edit itself set it.
        p.State().PricesModified = false;
        p.Click(1, row);
        p.Grid->ValueEdit->setEditText(QString());
        QTest::keyClicks(p.Grid->ValueEdit->lineEdit(), QStringLiteral("12.5"));
        p.Key(Qt::Key_Return);
        // "12.5" becomes 125000.
        QCOMPARE(e.Value[slot], Money(125000));
        QVERIFY(p.State().PricesModified);
        QVERIFY(p.State().PricesModifiedArray[static_cast<size_t>(CoinTypeToCountry(p.Series->CoinType))]);
        QVERIFY(p.Button("UndoPriceBtn")->isEnabled());

        // A minus typed in the value editor picks "-------" at once.
        p.Click(1, row);
        // Only the key is sent, with no Enter: the minus alone must store the dashes code and
        // update the cell.
        p.Key(Qt::Key_Minus);
        QCOMPARE(e.Value[slot], ValueCodeToMoney(CodeDashes));
        QCOMPARE(p.Grid->CellText(1, row), QStringLiteral("-------"));

        // An amount pasted with a minus is refused; the cell keeps its value.
        p.Program.Ui.answer(QStringLiteral("OK"));
        p.Click(1, row);
        p.Grid->ValueEdit->setCurrentIndex(-1);
        p.Grid->ValueEdit->setEditText(QStringLiteral("-5"));
        p.Key(Qt::Key_Return);
        QCOMPARE(e.Value[slot], ValueCodeToMoney(CodeDashes));
        QVERIFY(p.Program.Ui.Texts().last().contains(QStringLiteral("cannot be negative")));

        // A weight beyond what the file holds is refused too.
        p.Program.Ui.answer(QStringLiteral("OK"));
        const float weight = e.Weight;
        p.Click(1, p.RowOf(PriceKindWeight));
        // Weight rows use the plain FloatEdit line edit, not a combo.
        p.Grid->FloatEdit->setText(QStringLiteral("999999"));
        p.Key(Qt::Key_Return);
        QCOMPARE(e.Weight, weight);
        QVERIFY(p.Program.Ui.Texts().last().contains(QStringLiteral("too large")));

        // Esc puts back what the mint editor showed.
        p.Click(1, p.RowOf(PriceKindMint));
        const QString mint = e.Mint;
        p.Grid->MintEdit->setEditText(QStringLiteral("zz"));
        p.Key(Qt::Key_Escape);
        // The mint editor shows the mint trimmed, so Esc must restore the trimmed text.
        QCOMPARE(p.Grid->MintEdit->currentText(), mint.trimmed());
    }

    // A price typed and left without Enter is stored when the collector
    // saves, changes page or closes the program, in the locale's notation.
    void typedPriceWithoutEnterIsKept_data()
    {
        // Each of the five follow-up actions runs in two locales: "1234.5" in C and "1234,5" in
        // German. Both must be read as 1234.5.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then");
        for (const char *then :
             {"save price list changes", "save all changes", "page change", "closing", "focus moves away"}) {
            QTest::addRow("C.UTF-8, %s", then) << "C" << "1234.5" << then;
            QTest::addRow("de_DE, %s", then) << "de_DE" << "1234,5" << then;
        }
    }
    void typedPriceWithoutEnterIsKept()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QLocale::setDefault(QLocale(locale));
        // The guard puts US English back even when a QVERIFY returns early, so later tests still
        // parse with '.'.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        tPricing p;
        QVERIFY(p.Grid);
        tPriceInfo &e = *p.State().CurrPriceList.front();
        const int row = 10;
        const size_t slot = static_cast<size_t>(p.Grid->RowKindAt(row) - PriceKindGrade0);
        p.State().DataModified = false;
        p.Click(1, row);
        QWidget *typing = p.Typing();
        QVERIFY(typing);
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->ValueEdit);
        // Selecting all makes the typed characters replace the value already shown.
        p.Grid->ValueEdit->lineEdit()->selectAll();
        QTest::keyClicks(typing, typed);
        QCOMPARE(p.Grid->ValueEdit->currentText(), typed);
        // 1234.5 with four implied decimals.
        const Money expected = 12345000;

        // A page change or a focus move stores the value at once and closes the editor. These
        // cases write no file, so they return after checking the entry.
        if (then == QLatin1String("page change") || then == QLatin1String("focus moves away")) {
            if (then == QLatin1String("page change"))
                p.Form().PageTabs->setCurrentIndex(PageSeries);
            else
                p.Form().PriceColWidthBox->setFocus(Qt::MouseFocusReason);
            QCOMPARE(e.Value[slot], expected);
            QVERIFY(p.State().PricesModified);
            QVERIFY(!p.Grid->OpenEditor());
            return;
        }
        if (then == QLatin1String("closing")) {
            // "Save" answers the unsaved price list question that closing raises, and Close must
            // then succeed. The joined message texts are printed if the check fails.
            p.Program.Ui.answer(QStringLiteral("Save"));
            QVERIFY(p.Program.Close());
            QVERIFY2(p.Program.Ui.Texts().join(QLatin1Char('|')).contains(
                         QStringLiteral("Your price list changes have not been saved.")),
                     qPrintable(p.Program.Ui.Texts().join(QLatin1Char('|'))));
        } else {
            p.Program.Trigger(then == QLatin1String("save all changes") ? QStringLiteral("SaveAllChanges1")
                                                                         : QStringLiteral("SavePriceData1"));
        }
        QCOMPARE(e.Value[slot], expected);
        // The value must also reach disk, read back through the same price file reader.
        QCOMPARE(p.SavedValue(e, slot), std::optional<Money>(expected));
    }

    // The year options panel, a list dropping down and another window in
    // front take the focus without closing the editor.
    void passingFocusKeepsTheEditorOpen()
    {
        // Toggling Circa in the year options popup changes the entry's date bits while DataEdit
        // stays open. Focus moving to PriceLayout for popup or window-activation reasons also
        // leaves ValueEdit open, unlike the mouse-focus move in typedPriceWithoutEnterIsKept.
        tPricing p;
        QVERIFY(p.Grid);
        tPriceInfo &e = *p.State().CurrPriceList.front();
        p.Click(1, 0);
        QVERIFY(p.Typing());
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->DataEdit);
        p.Grid->YearOptions->click();
        QVERIFY(p.Grid->YearOptionsPopup->isVisible());
        const bool circa = e.DateBits & DateBitCirca;
        QTest::mouseClick(p.Grid->CircaCheckBox, Qt::LeftButton);
        QCOMPARE(bool(e.DateBits & DateBitCirca), !circa);
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->DataEdit);
        QVERIFY(p.Grid->YearOptionsPopup->isVisible());

        p.Click(1, 10);
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->ValueEdit);
        p.Grid->ValueEdit->lineEdit()->setFocus();
        p.Grid->PriceLayout->setFocus(Qt::PopupFocusReason);
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->ValueEdit);
        p.Grid->ValueEdit->lineEdit()->setFocus();
        p.Grid->PriceLayout->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->ValueEdit);
    }

    // Esc in the metal list puts the metal it opened with back into the
    // entry, not only into the list.
    void escInTheMetalListRestoresTheEntry()
    {
        tPricing p;
        QVERIFY(p.Grid);
        tPriceInfo &e = *p.State().CurrPriceList.front();
        // A metal is picked by typing a letter. That letter must differ from the initial of the
        // shown metal so the key selects a different item.
        const int row = p.RowOf(PriceKindMetal);
        QVERIFY(row >= 0);
        const int metal = e.Metal;
        p.Click(1, row);
        QWidget *typing = p.Typing();
        QVERIFY(typing);
        QCOMPARE(p.Grid->OpenEditor(), p.Grid->MetalEdit);
        const QString shown = p.Grid->MetalEdit->currentText();
        // A metal with another initial than the one shown.
        QChar other;
        // Stops at the first list item whose initial differs from that of the shown text; if none
        // exists, `other` stays null and the check below fails.
        for (int i = 0; i < p.Grid->MetalEdit->count() && other.isNull(); ++i) {
            const QString name = p.Grid->MetalEdit->itemText(i);
            if (!name.isEmpty() && !shown.startsWith(name[0], Qt::CaseInsensitive))
                other = name[0].toLower();
        }
        QVERIFY(!other.isNull());
        QTest::keyClick(typing, other.toLatin1());
        // The choice is written into the entry as soon as the key selects it, before any Enter.
        QVERIFY(e.Metal != metal);
        QVERIFY(p.State().PricesModified);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(p.Grid->MetalEdit->currentText(), shown);
        QCOMPARE(int(e.Metal), metal);
        // Metal 0 shows as an empty cell.
        QCOMPARE(p.Grid->CellText(1, row), metal ? MetalName(metal) : QString());
    }

    // Enter and keypad Enter in the editors with a drop-down list store what
    // was typed and open the next row, as in the plain text editors.
    void enterInTheDropDownEditorsMovesOn_data()
    {
        // A kind of -1 again means the grade row 10. The typed "7" must become 70000, and the
        // typed mint "d" is stored as "D".
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("mint, Enter") << int(PriceKindMint) << "d" << false;
        QTest::newRow("mint, keypad Enter") << int(PriceKindMint) << "d" << true;
        QTest::newRow("grade modifier, Enter") << int(PriceKindGM) << "DMPL" << false;
        QTest::newRow("grade value, Enter") << -1 << "7" << false;
        QTest::newRow("grade value, keypad Enter") << -1 << "7" << true;
    }
    void enterInTheDropDownEditorsMovesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(bool, keypad);
        tPricing p;
        QVERIFY(p.Grid);
        tPriceInfo &e = *p.State().CurrPriceList.front();
        const int row = kind >= 0 ? p.RowOf(kind) : 10;
        QVERIFY(row >= 0);
        p.Click(1, row);
        QWidget *typing = p.Typing();
        QVERIFY(typing);
        auto *combo = qobject_cast<QComboBox *>(p.Grid->OpenEditor());
        QVERIFY(combo);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(typing, typed);
        QTest::keyClick(QApplication::focusWidget(), keypad ? Qt::Key_Enter : Qt::Key_Return,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        // After Enter the next row's editor is open and placed over that row's cell.
        QCOMPARE(p.Grid->PriceSelectedRow, row + 1);
        QVERIFY(p.Grid->OpenEditor());
        QCOMPARE(p.Grid->OpenEditor()->geometry().top(), p.Grid->CellRect(1, row + 1).top());
        if (kind == PriceKindMint)
            QCOMPARE(e.Mint, QStringLiteral("D"));
        else if (kind == PriceKindGM)
            QCOMPARE(e.GM, QStringLiteral("DMPL"));
        else
            QCOMPARE(e.Value[static_cast<size_t>(p.Grid->RowKindAt(row) - PriceKindGrade0)], Money(70000));
    }

    // Three entry columns are needed so that column 3 lies outside the dragged range.
    void dragColoursTheRangeAndACodeFillsIt()
    {
        tPricing p;
        QVERIFY(p.Grid);
        QVERIFY(p.Grid->Geometry().ColsNeeded >= 3);
        const int r1 = 11, r2 = 13;
        // No QTest call moves the mouse with a button held, so the move is a hand-built
        // QMouseEvent whose buttons include LeftButton. Without it no range would form.
        QTest::mousePress(p.Grid->PriceLayout, Qt::LeftButton, {}, p.At(1, r1));
        QMouseEvent move(QEvent::MouseMove, p.At(2, r2), p.Grid->PriceLayout->mapToGlobal(p.At(2, r2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p.Grid->PriceLayout, &move);
        QTest::mouseRelease(p.Grid->PriceLayout, Qt::LeftButton, {}, p.At(2, r2));
        // Cells in columns 1..2 and rows 11..13 turn yellow. The title column stays light grey,
        // and the row below the range stays white.
        for (int c = 1; c <= 2; ++c)
            for (int r = r1; r <= r2; ++r)
                QCOMPARE(p.Grid->CellColor(c, r), PriceColors::Yellow);
        // Column 3 when it exists, otherwise column 1; either way row 14 lies outside the range.
        QCOMPARE(p.Grid->CellColor(3 <= p.Grid->Geometry().ColsNeeded - 1 ? 3 : 1, r2 + 1), PriceColors::White);
        QCOMPARE(p.Grid->CellColor(0, r1), PriceColors::LightGrey);
        QCOMPARE(p.Grid->OpenEditor()->objectName(), QStringLiteral("ValueEdit"));

        const int before = p.Grid->History.Count();
        // Picking the n/a item of the value list while a range is marked writes n/a into every
        // cell of the range. The range spans two entry columns, and the history grows by two
        // records.
        Q_EMIT p.Grid->ValueEdit->activated(CodeNA - 1);
        QCOMPARE(p.Grid->History.Count(), before + 2);
        // Grid columns 1..2 show CurrPriceList[0..1].
        for (int c = 0; c < 2; ++c)
            for (int r = r1; r <= r2; ++r)
                QCOMPARE(p.State().CurrPriceList[c]->Value[static_cast<size_t>(p.Grid->RowKindAt(r) - PriceKindGrade0)],
                         ValueCodeToMoney(CodeNA));
        QCOMPARE(p.Grid->CellText(1, r1), QStringLiteral("n/a"));

        // A press in the title column starts no range.
        QTest::mousePress(p.Grid->PriceLayout, Qt::LeftButton, {}, p.At(0, r1));
        QVERIFY(!p.Grid->Drag.Dragging);
        QTest::mouseRelease(p.Grid->PriceLayout, Qt::LeftButton, {}, p.At(0, r1));
    }

    void buttonsAddCloneDeleteAndUndo()
    {
        tPricing p;
        QVERIFY(p.Grid);
        QPushButton *add = p.Button("AddPriceBtn");
        QPushButton *clone = p.Button("ClonePriceBtn");
        QPushButton *del = p.Button("DeletePriceBtn");
        QPushButton *undo = p.Button("UndoPriceBtn");
        QVERIFY(add->isEnabled());
        QVERIFY(clone->isEnabled());
        QVERIFY(del->isEnabled());
        QVERIFY(p.Button("PopulateBtn")->isEnabled());
        QVERIFY(!undo->isEnabled());
        // Counts are checked relative to the list's starting size.
        const size_t count = p.State().CurrPriceList.size();

        add->click();
        QCOMPARE(p.State().CurrPriceList.size(), count + 1);
        // A new entry is appended, selected and opened on its year editor; its grade row shows
        // dashes.
        QCOMPARE(p.Grid->OpenEditor()->objectName(), QStringLiteral("DataEdit"));
        QCOMPARE(p.Grid->SelectedEntry(), p.State().CurrPriceList.back());
        QCOMPARE(p.Grid->CellText(p.Grid->PriceSelectedCol, 10), QStringLiteral("-------"));
        QVERIFY(undo->isEnabled());
        undo->click();
        QCOMPARE(p.State().CurrPriceList.size(), count);

        // Clone stands right of its source.
        p.Grid->PriceHScrollBar->setValue(0);
        // Scrolling back to the start makes the click on column 1 select CurrPriceList[0] as the
        // clone's source.
        p.Click(1, 0);
        tPriceInfo *source = p.State().CurrPriceList.front();
        clone->click();
        QCOMPARE(p.State().CurrPriceList.size(), count + 1);
        // The clone is inserted at index 1, right after its source at index 0.
        QCOMPARE(p.State().CurrPriceList[1]->Year, source->Year);

        // Delete asks; "No" changes nothing, "Yes" with "Don't ask" stops asking.
        p.Program.Ui.answer(QStringLiteral("No"));
        del->click();
        QCOMPARE(p.State().CurrPriceList.size(), count + 1);
        // The third argument ticks "Don't ask", so the next delete shows no message, as the
        // unchanged message count proves.
        p.Program.Ui.answer(QStringLiteral("Yes"), 0, true);
        del->click();
        QCOMPARE(p.State().CurrPriceList.size(), count);
        const int asked = static_cast<int>(p.Program.Ui.Messages.size());
        del->click();
        QCOMPARE(p.State().CurrPriceList.size(), count - 1);
        QCOMPARE(static_cast<int>(p.Program.Ui.Messages.size()), asked);
        // One undo brings back only the last deletion.
        undo->click();
        QCOMPARE(p.State().CurrPriceList.size(), count);
    }

    void copyAndPasteThroughTheWindowCommands()
    {
        tPricing p;
        QVERIFY(p.Grid);
        const size_t copied = p.State().CurrPriceList.size();
        p.Program.Trigger(QStringLiteral("CopyPrices1"));
        // The copy command takes every entry of the series and reports how many it copied.
        QCOMPARE(p.Form().StatusLabel->text(),
                 QString::number(copied) + QStringLiteral(" price list entries were copied to the clipboard."));
        // Another priced series gives the paste a different target with its own country flag.
        tnodeinfo *other = PricedSeries(p.State(), p.Series);
        QVERIFY(other);
        p.SelectSeries(other);
        const size_t before = p.State().CurrPriceList.size();
        p.Program.Trigger(QStringLiteral("PastePrices1"));
        QCOMPARE(p.Form().StatusLabel->text(),
                 QString::number(copied) + QStringLiteral(" price list entries were pasted from the clipboard."));
        // Pasting appends the copied entries to that series' existing ones.
        QCOMPARE(p.State().CurrPriceList.size(), before + copied);
        QVERIFY(p.State().PricesModifiedArray[static_cast<size_t>(CoinTypeToCountry(other->CoinType))]);
    }

    void scrollingKeepsTheSelectedEntryShown()
    {
        tPricing p;
        QVERIFY(p.Grid);
        QScrollBar *bar = p.Grid->PriceHScrollBar;
        QPushButton *add = p.Button("AddPriceBtn");
        // Entries are added until the horizontal bar has at least three steps, so there is room to
        // scroll both ways.
        do
            add->click();
        while (bar->maximum() < 3);
        // Each new entry is scrolled into view and selected.
        QCOMPARE(p.Grid->SelectedEntry(), p.State().CurrPriceList.back());
        // At the last position the right scroll button is disabled.
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(!p.Grid->ScrollRightButton->isEnabled());

        // Undoing an edit of the first entry scrolls back to it.
        p.Grid->UndoPrice();   // drops the last addition
        p.Grid->PriceHScrollBar->setValue(0);
        p.Click(1, 10);
        // Esc drops the typed "3". The n/a pick followed by CommitEditor then records one undoable
        // edit of the first entry.
        p.Grid->ValueEdit->setEditText(QStringLiteral("3"));
        p.Key(Qt::Key_Escape);
        Q_EMIT p.Grid->ValueEdit->activated(CodeNA - 1);
        p.Grid->CommitEditor();
        // The view is moved to the end so the undo has to scroll back to the first entry.
        bar->setValue(bar->maximum());
        p.Button("UndoPriceBtn")->click();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(p.Grid->SelectedEntry(), p.State().CurrPriceList.front());

        QVERIFY(!p.Grid->ScrollLeftButton->isEnabled());
        // Each scroll button moves the bar by one step. At 0 the left button is disabled, so the
        // second left click changes nothing.
        p.Grid->ScrollRightButton->click();
        QCOMPARE(bar->value(), 1);
        QVERIFY(p.Grid->ScrollLeftButton->isEnabled());
        p.Grid->ScrollLeftButton->click();
        p.Grid->ScrollLeftButton->click();
        QCOMPARE(bar->value(), 0);
        QVERIFY(!p.Grid->ScrollLeftButton->isEnabled());
    }
};

QTEST_MAIN(tst_PricingPage)
#include "tst_pricingpage.moc"
