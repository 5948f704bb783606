/*
 * Drives the series dialog, the Themes page, the theme setup window, the favourites and recent
 * menus and the credit picture through the running main form, then checks the tree and widgets
 * they change. Each test builds its own tProgram, which opens and starts the program, gives it a
 * new collection and clears the modified flag, so each later DataModified check sees only what
 * that test did. Dialog checks go through WithDialog, which arms a zero timer before triggering
 * the command so they run while the modal dialog is open. Series are picked with WithChildren from
 * whatever the new collection holds, and prompts are answered in advance through the fixture's Ui.
 */
#include <QtTest>
#include <QApplication>
#include <QScrollBar>
#include <QScrollArea>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/files/collectionfile.h"
#include "core/model/seriestree.h"
#include "browse/shell/pageswitch.h"
#include "browse/series/seriesedit.h"
#include "browse/series/seriesmenus.h"
#include "browse/series/ui/newfolderform.h"
#include "browse/series/ui/seriescommands.h"
#include "browse/tree/ui/seriestreeview.h"
#include "browse/series/ui/themeform.h"
#include "support/programfixture.h"

// The series menu's editing commands, the Themes page and its setup window,
// the series menus of "Favorites" and the empty-series callout, reached as
// a collector reaches them in the running program.
namespace {

// Holds one running program for a test; its fixture is given tScriptedUi::tUnscripted::Fail as the
// policy for prompts the test has not answered in advance.
struct tProgram {
    tProgramFixture Program{tScriptedUi::tUnscripted::Fail};
    TMainForm *Form = nullptr;
    tProgram()
    {
        Form = &Program.Open();
        Program.Start();
        Program.Trigger(QStringLiteral("MenuItem17"));
        // Clearing the flag after setup lets a test prove that its own step set it, or, after a
        // cancel, that nothing did.
        State().DataModified = false;
    }
    tMainState &State() { return Program.State(); }
    TNewFolder_Form *Dialog() { return Form->SeriesCommands->NewFolderForm(); }
    // Sets the selection without a mouse press and emits SeriesSelected so the form reacts, then
    // processes pending events so queued updates have reached the widgets before the caller checks
    // them.
    void Select(tnodeinfo *node)
    {
        State().SelectedTreeNode = node;
        Q_EMIT State().Events->SeriesSelected();
        QCoreApplication::processEvents();
    }
    // Opens the series menu's command with the dialog, and runs act on the
    // dialog while it shows; a dialog act left open is cancelled.
    void WithDialog(const char *command, std::function<void(TNewFolder_Form &)> act)
    {
        bool shown = false;
        TNewFolder_Form *dialog = Dialog();
        // The timer is armed before Trigger because the dialog is modal and Trigger returns only
        // once it closes; the zero-delay callback then runs from the dialog's own event loop while
        // it is on screen, and the locals it captures by reference are still alive because
        // WithDialog is still inside Trigger.
        QTimer::singleShot(0, [&] {
            shown = dialog->isVisible();
            act(*dialog);
            // Acts that press OK close the dialog themselves; any other act leaves it open, so it
            // is rejected here to let Trigger return.
            if (dialog->isVisible())
                dialog->reject();
        });
        Program.Trigger(QString::fromLatin1(command));
        // Checked after Trigger returns: the command must have shown the dialog, and it must be
        // closed now whether act confirmed or cancelled.
        QVERIFY(shown);
        QVERIFY(!dialog->isVisible());
    }
};

// Returns the first node ForEachNode reaches, other than root, whose having children matches
// withChildren: true finds a series with sub-series, false a leaf. The found check keeps the first
// hit; nullptr comes back when no node fits.
tnodeinfo *WithChildren(tnodeinfo *root, bool withChildren)
{
    tnodeinfo *found = nullptr;
    ForEachNode(root, [&](tnodeinfo *n) {
        if (!found && n != root && n->ChildNodes.empty() != withChildren)
            found = n;
    });
    return found;
}

// Visibility relative to the widget's top-level window, so a control counts as shown by its own
// and its parents' state even while the window itself is not on screen.
bool Shown(QWidget *w)
{
    return w->isVisibleTo(w->window());
}

} // namespace

class tst_SeriesProperties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks how the dialog adapts to the selected series and to the chosen shape: the title,
    // whether the series can move or be placed below, the series mode choices and the measure
    // fields.
    void theDialogFollowsTheSeriesAndTheShape()
    {
        tProgram p;
        tnodeinfo *root = p.State().EntireCollection.get();
        tnodeinfo *leaf = WithChildren(root, false);
        tnodeinfo *parent = WithChildren(root, true);
        QVERIFY(leaf && parent);

        // The root's properties: it never moves.
        p.Select(root);
        p.WithDialog("Properties1", [](TNewFolder_Form &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Series properties"));
            QVERIFY(!d.MoveCheckBox->isEnabled());
            QVERIFY(!d.MoveCheckBox->isChecked());
            QVERIFY(!Shown(d.BelowButton));
            QCOMPARE(d.Edit1->text(), QStringLiteral("Entire Collection"));
        });
        // A new series under the root goes inside it.
        p.WithDialog("Addanewseries1", [](TNewFolder_Form &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Create new Series"));
            QVERIFY(Shown(d.BelowButton) && Shown(d.InsideButton));
            QVERIFY(!d.BelowButton->isEnabled());
            QVERIFY(d.InsideButton->isChecked());
            // A blank name cannot be confirmed.
            QVERIFY(d.Edit1->text().isEmpty());
            QVERIFY(!d.OkBtn->isEnabled());
            // Three spaces leave OK disabled while " x" enables it, so the check is made on the
            // trimmed name, not the raw text.
            d.Edit1->setText(QStringLiteral("   "));
            QVERIFY(!d.OkBtn->isEnabled());
            d.Edit1->setText(QStringLiteral(" x"));
            QVERIFY(d.OkBtn->isEnabled());
        });
        QVERIFY(!p.State().DataModified);  // cancelled

        // A leaf may be a comment; a series with sub-series may not.
        p.Select(leaf);
        p.WithDialog("Properties1", [](TNewFolder_Form &d) {
            QCOMPARE(d.NodeModeBox->count(), 3);
            QVERIFY(d.MoveCheckBox->isEnabled());
        });
        p.Select(parent);
        // Under a series that has sub-series the new one defaults to Below, a sibling of the
        // selection, with Inside left unchecked.
        p.WithDialog("Addanewseries1", [](TNewFolder_Form &d) {
            QVERIFY(d.BelowButton->isEnabled() && d.BelowButton->isChecked());
            QVERIFY(!d.InsideButton->isChecked());
        });
        p.WithDialog("Properties1", [](TNewFolder_Form &d) {
            QCOMPARE(d.NodeModeBox->count(), 2);
            // The shape decides the measure labels and boxes.
            const struct {
                int Code;
                const char *First;
                const char *Second;
                bool Height, Sides;
            } shapes[] = {{0, "Diameter", "", false, false},
                          {7, "Width", "Height", true, false},
                          {8, "Diameter", "Sides", false, true},
                          {10, "Diameter", "Bumps", false, true},
                          {6, "Width", "", false, false}};
            for (const auto &shape : shapes) {
                // findData looks the code up in the items' data, so the rows do not depend on the
                // order of the shapes in the box.
                d.ComboBox2->setCurrentIndex(d.ComboBox2->findData(shape.Code));
                QCOMPARE(d.Label4->text(), QString::fromLatin1(shape.First));
                // An empty Second is tested through its first character: for code 0 it is empty,
                // so Label5 must be hidden; for code 7 it is "Height" and Label5 must show that
                // text.
                QCOMPARE(Shown(d.Label5), *shape.Second != 0);
                if (*shape.Second)
                    QCOMPARE(d.Label5->text(), QString::fromLatin1(shape.Second));
                QCOMPARE(Shown(d.Edit4), shape.Height);
                QCOMPARE(Shown(d.ComboBox3), shape.Sides);
            }
        });
    }

    // Creates a series inside a parent through the dialog and follows it into the tree, the window
    // title, the empty-series callout and a save and read back.
    void addingASeriesInsideShowsItInTheTreeAndStoresIt()
    {
        tProgram p;
        tnodeinfo *parent = WithChildren(p.State().EntireCollection.get(), true);
        QVERIFY(parent);
        p.Select(parent);
        // The child count is taken first so the new series can be recognised as the one extra
        // child, appended last.
        const size_t children = parent->ChildNodes.size();
        p.WithDialog("Addanewseries1", [](TNewFolder_Form &d) {
            d.Edit1->setText(QStringLiteral("  My tokens "));
            QTest::mouseClick(d.InsideButton, Qt::LeftButton);
            d.Edit2->setText(QStringLiteral("600"));
            QTest::mouseClick(d.OkBtn, Qt::LeftButton);
        });
        QCOMPARE(parent->ChildNodes.size(), children + 1);
        tnodeinfo *added = parent->ChildNodes.back().get();
        // The spaces typed around the name are trimmed from the stored name.
        QCOMPARE(added->NodeName, QStringLiteral("My tokens"));
        QVERIFY(added->CoinType >= FirstUserSeries);
        QCOMPARE(added->Country, UserCountry);
        QCOMPARE(added->Measure1, 500.0f);
        QCOMPARE(p.State().SelectedTreeNode, added);
        QVERIFY(std::find(p.State().VisibleNodeList.begin(), p.State().VisibleNodeList.end(), added) !=
                p.State().VisibleNodeList.end());
        QVERIFY(p.State().DataModified);
        QVERIFY(p.Form->windowTitle().endsWith(QStringLiteral("(Modified)")));

        // An empty user series shows the callout over the Pricing tab; a
        // price column takes it away.
        QWidget *callout = p.Form->findChild<QWidget *>(QStringLiteral("UserSeries_Popup"));
        QVERIFY(callout && callout->isVisible());
        // The whole text fits its box: no line is cut off.
        auto *text = callout->findChild<QLabel *>(QStringLiteral("Label140"));
        QVERIFY(text);
        // heightForWidth gives the height the word-wrapped text needs at the label's current
        // width; a shorter label would clip its last lines. The failure message prints both
        // heights.
        QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
        // The label must also lie wholly inside the callout, so no part of the text falls outside
        // its frame.
        QVERIFY(callout->rect().contains(text->geometry()));
        p.Form->PageTabs->setCurrentIndex(PagePricing);
        QTest::mouseClick(p.Form->findChild<QPushButton *>(QStringLiteral("AddPriceBtn")), Qt::LeftButton);
        QVERIFY(!callout->isVisible());

        // What is stored comes back.
        const QString file = p.Program.Home() + QStringLiteral("/Added.OVD");
        // Ui.pick answers the save command's file chooser in advance with this path.
        p.Program.Ui.pick({file});
        p.Program.Trigger(QStringLiteral("SaveCoinData1"));
        const int number = added->CoinType;
        const int parentNumber = parent->CoinType;  // the read frees the tree
        QVERIFY(LoadDataFromFile(p.Form->State, file, false));
        // The series is found again by the number copied out before the read, and its parent is
        // checked the same way, by number rather than by pointer.
        tnodeinfo *back = CoinTypeToNodeInfo(p.State(), number);
        QVERIFY(back);
        QCOMPARE(back->NodeName, QStringLiteral("My tokens"));
        QCOMPARE(back->ParentNode->CoinType, parentNumber);
    }

    // Copies one property down a subtree through the dialog's follow-up prompt, then checks the
    // recent-series menu, deleting from the series menu, and that the root cannot be deleted.
    void propertiesCopiedDownAndDeletingFromTheMenu()
    {
        tProgram p;
        tnodeinfo *parent = WithChildren(p.State().EntireCollection.get(), true);
        QVERIFY(parent);
        p.Select(parent);
        // The prompt after OK is answered in advance with Done and CopyGradeScale, so the grade
        // scale reaches every series under the parent too; the check below visits the parent and
        // all its descendants.
        p.Program.Ui.answer(QStringLiteral("Done"), CopyGradeScale);
        p.WithDialog("Properties1", [](TNewFolder_Form &d) {
            d.ComboBox4->setCurrentIndex(4);
            QTest::mouseClick(d.OkBtn, Qt::LeftButton);
        });
        ForEachNode(parent, [](tnodeinfo *n) { QCOMPARE(n->GradeScale, uint8_t(4)); });

        // The recent menu lists it; deleting it leaves an item that selects nothing.
        p.Form->PageTabs->setCurrentIndex(PageCoins);
        p.Form->PageTabs->setCurrentIndex(PageSeries);
        QAction *recent = p.Form->RecentSeriesMenu->actions().value(0);
        QVERIFY(recent && recent->isEnabled());
        // The name is trimmed and each ampersand doubled, since a single & in a Qt action text
        // marks a shortcut letter instead of showing itself.
        QCOMPARE(recent->text(), parent->NodeName.trimmed().replace(QLatin1Char('&'), QStringLiteral("&&")));
        tnodeinfo *grandParent = parent->ParentNode;
        // The delete confirmation is answered Yes in advance; afterwards the selection falls back
        // to the deleted series' parent.
        p.Program.Ui.answer(QStringLiteral("Yes"));
        p.Program.Trigger(QStringLiteral("Deletethisfolder1"));
        QCOMPARE(p.State().SelectedTreeNode, grandParent);
        QVERIFY(p.State().DataModified);
        // The recent item still refers to the deleted series; triggering it must leave the
        // selection where it is.
        recent->trigger();
        QCOMPARE(p.State().SelectedTreeNode, grandParent);

        // The root cannot be deleted.
        p.Select(p.State().EntireCollection.get());
        // Emitting aboutToShow runs the menu's update of its actions without opening it, so the
        // Delete action's state can be read for the root.
        Q_EMIT p.Form->SeriesTree->RightMenu->aboutToShow();
        QVERIFY(!p.Program.Action(QStringLiteral("Deletethisfolder1"))->isEnabled());
    }

    // A wide measure with a decimal is typed whole, and OK after changing
    // only the name keeps it (and copying "Shape & size" down spreads it,
    // not a zero).
    void wideMeasuresSurviveTypingAndANameChange()
    {
        tProgram p;
        tnodeinfo *parent = WithChildren(p.State().EntireCollection.get(), true);
        QVERIFY(parent);
        p.Select(parent);
        p.Program.Ui.answer(QStringLiteral("Done"), 0);
        p.WithDialog("Properties1", [](TNewFolder_Form &d) {
            // The modal dialog takes the keyboard, as it does on screen.
            QApplication::setActiveWindow(&d);
            d.ComboBox2->setCurrentIndex(d.ComboBox2->findData(7));  // rectangle: width and height
            d.Edit2->setFocus();
            QVERIFY(d.Edit2->hasFocus());
            d.Edit2->selectAll();
            // selectAll first makes the typed text replace whatever the box held.
            QTest::keyClicks(d.Edit2, QStringLiteral("155.5"));
            QCOMPARE(d.Edit2->text(), QStringLiteral("155.5"));
            d.Edit4->setFocus();
            QVERIFY(d.Edit4->hasFocus());
            d.Edit4->selectAll();
            QTest::keyClicks(d.Edit4, QStringLiteral("120.25"));  // one decimal more than the box takes
            QCOMPARE(d.Edit4->text(), QStringLiteral("120.2"));
            d.Edit1->setFocus();
            // Leaving the width box formats it with its unit, turning 155.5 into "155.5 mm"; the
            // checks after OK show the stored value is still read without the suffix.
            QCOMPARE(d.Edit2->text(), QStringLiteral("155.5 mm"));
            QTest::mouseClick(d.OkBtn, Qt::LeftButton);
        });
        QCOMPARE(parent->Measure1, 155.5f);
        QCOMPARE(parent->Measure2, 120.2f);

        // A measure stored with more precision than the box shows.
        parent->Measure2 = 120.25f;
        p.Program.Ui.answer(QStringLiteral("Done"), CopyShapeAndSize);
        p.WithDialog("Properties1", [](TNewFolder_Form &d) {
            QCOMPARE(d.Edit2->text(), QStringLiteral("155.5 mm"));
            // The modal dialog takes the keyboard, as it does on screen.
            QApplication::setActiveWindow(&d);
            // Passing through the measure boxes changes nothing.
            d.Edit2->setFocus();
            d.Edit4->setFocus();
            d.Edit1->setFocus();
            // end(false) puts the cursor after the name without selecting, so the typed text is
            // appended instead of replacing it.
            d.Edit1->end(false);
            QTest::keyClicks(d.Edit1, QStringLiteral(" renamed"));
            QTest::mouseClick(d.OkBtn, Qt::LeftButton);
        });
        QVERIFY(parent->NodeName.endsWith(QStringLiteral(" renamed")));
        // The parent and every descendant get both stored measures, 120.25 rather than the
        // one-decimal form the box shows, and the shape code 7 chosen in the first dialog.
        ForEachNode(parent, [](tnodeinfo *n) {
            QCOMPARE(n->Measure1, 155.5f);
            QCOMPARE(n->Measure2, 120.25f);
            QCOMPARE(n->CoinShape, uint8_t(7));
        });
    }

    // Marks a leaf as a favourite through the form's box and uses the resulting Favorites menu
    // item to return to it.
    void favouritesMenuFollowsTheFavouriteBox()
    {
        tProgram p;
        QMenu *favs = p.Form->FavoriteSeriesMenu;
        // Before any series is marked, the menu holds one disabled placeholder item.
        QCOMPARE(favs->actions().size(), 1);
        QCOMPARE(favs->actions()[0]->text(), QStringLiteral("There are currently no series marked as favories"));
        QVERIFY(!favs->actions()[0]->isEnabled());
        tnodeinfo *leaf = WithChildren(p.State().EntireCollection.get(), false);
        p.Select(leaf);
        p.Form->FavoriteBox->click();
        // After the click a single enabled item replaces the placeholder; triggering it from the
        // root must select the leaf again.
        QCOMPARE(favs->actions().size(), 1);
        QVERIFY(favs->actions()[0]->isEnabled());
        p.Select(p.State().EntireCollection.get());
        favs->actions()[0]->trigger();
        QCOMPARE(p.State().SelectedTreeNode, leaf);
    }

    // Tags a series with a theme from the Themes page, then uses that theme's step button to
    // return to it from the root.
    void themeBoxesTagTheSeriesAndStepThroughThem()
    {
        tProgram p;
        tnodeinfo *root = p.State().EntireCollection.get();
        tnodeinfo *leaf = WithChildren(root, false);
        p.Select(leaf);
        QTest::mouseClick(p.Form->ThemesCornerButton, Qt::LeftButton);
        QCOMPARE(p.Form->SideTabs->currentWidget(), p.Form->Tab2Themes);
        // A new collection shows its 17 named themes.
        int shown = 0;
        for (int t = 0; t < ThemeCount; ++t)
            shown += Shown(p.Form->findChild<QWidget *>(QStringLiteral("ThemeLayout%1").arg(t))) ? 1 : 0;
        QCOMPARE(shown, 17);
        auto *box = p.Form->findChild<QCheckBox *>(QStringLiteral("ThemeCheckBox6"));
        QCOMPARE(box->text(), QStringLiteral("Boats && Ships"));
        box->click();
        // Box 6 sets bit 6 of the series' Themes mask, 1 << 6 = 64, and no other bit.
        QCOMPARE(leaf->Themes, 1 << 6);
        QVERIFY(p.State().DataModified);
        QVERIFY(p.Form->windowTitle().endsWith(QStringLiteral("(Modified)")));

        // The step button goes to the carrier from elsewhere.
        p.Select(root);
        QVERIFY(!box->isChecked());
        // The step button for theme 6 moves the selection to the series carrying it, and the box
        // then shows that series' tag.
        p.Form->findChild<QToolButton *>(QStringLiteral("ThemeButton6"))->click();
        QCOMPARE(p.State().SelectedTreeNode, leaf);
        QVERIFY(box->isChecked());
    }

    // Shows the credit picture for a series outside the catalogue's country, checks where it sits
    // and that a click dismisses it.
    void creditPictureSlidesInForACountryAndGoesOnAClick()
    {
        tProgram p;
        // A series of another country than the sample catalogue's.
        tnodeinfo *series = AddChildNode(p.State().EntireCollection.get(), 14001);
        series->NodeName = QStringLiteral("Elsewhere");
        // The expected code is derived from the series' country and must be positive for a picture
        // to be chosen at all.
        const int code = CreditPictureCode(CoinTypeToCountry(series->CoinType));
        QVERIFY(code > 0);
        p.Select(series);
        auto *picture = p.Form->findChild<QLabel *>(QStringLiteral("AdminImage"));
        QVERIFY(picture && picture->isVisible());
        QCOMPARE(picture->property("Tag").toInt(), code);
        QWidget *area = p.Form->SeriesTree->TreeLayout();
        // The picture is an eighth of the tree area's width at its right edge: in an 800-pixel
        // area it is 100 wide at x 700.
        QCOMPARE(picture->width(), area->width() / 8);
        QCOMPARE(picture->x(), area->width() - picture->width());
        QTest::mouseClick(picture, Qt::LeftButton);
        // A click moves it down to the area's bottom edge, below the visible rows, and ORs
        // CreditDismissed into the Tag while keeping the code.
        QCOMPARE(picture->y(), area->height());
        QCOMPARE(picture->property("Tag").toInt(), code | CreditDismissed);
        // The root is no country: no picture is chosen.
        p.Select(p.State().EntireCollection.get());
        QCOMPARE(picture->property("Tag").toInt(), CreditNone);
    }

    // Renames and clears themes in the Theme Setup window and checks the stored names, the
    // modified flag and the Themes page afterwards.
    void themeSetupRenamesTheThemes()
    {
        tProgram p;
        p.Program.Trigger(QStringLiteral("MenuItem1"));
        TThemeForm *form = p.Form->SeriesCommands->ThemeForm;
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Orvanta: Theme Setup"));
        // It opens at the top: the first row shows whole.
        QApplication::processEvents();
        auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
        QWidget *firstRow = form->findChild<QWidget *>(QStringLiteral("ThemeItem0"));
        QVERIFY(scroll && firstRow);
        // The row's top-left is mapped into viewport coordinates; with the row's size this is the
        // rectangle the viewport must hold whole.
        const QRect shown(firstRow->mapTo(scroll->viewport(), QPoint(0, 0)), firstRow->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("row at %1, scrolled %2").arg(shown.y()).arg(scroll->verticalScrollBar()->value())));
        form->findChild<QLineEdit *>(QStringLiteral("ThemeEdit20"))->setText(QStringLiteral("Ships & boats"));
        form->findChild<QLineEdit *>(QStringLiteral("ThemeEdit3"))->clear();
        QTest::mouseClick(form->OKbutton, Qt::LeftButton);
        // Events are processed after OK so the window's closing has finished before the command's
        // pointer to it is checked for null.
        QCoreApplication::processEvents();
        QVERIFY(!p.Form->SeriesCommands->ThemeForm);
        QCOMPARE(p.State().ThemeNames[20], QStringLiteral("Ships & boats"));
        QVERIFY(p.State().DataModified);
        // The Themes page shows the new name and loses the cleared one.
        QVERIFY(!p.Form->findChild<QWidget *>(QStringLiteral("ThemeLayout20"))->isHidden());
        QVERIFY(p.Form->findChild<QWidget *>(QStringLiteral("ThemeLayout3"))->isHidden());
        // The checkbox doubles the & so the name shows as typed.
        QCOMPARE(p.Form->findChild<QCheckBox *>(QStringLiteral("ThemeCheckBox20"))->text(),
                 QStringLiteral("Ships && boats"));
    }
};

QTEST_MAIN(tst_SeriesProperties)
#include "tst_seriesproperties.moc"
