#pragma once
// Every optional call slot of the assembled program in one list: the main
// window's slots into the pages above it, the selection steps served by
// pages above the window, the
// welcome window's hooks, the message box's hooks and the Images page's
// hooks. (The steps of a selection, of the finders' navigation and of the
// housekeeping tick are interfaces the window implements: none can be
// unset, so none is listed.) A slot is either set when
// the window is built or named in the table of what waits for its unit
// (src/browse/shell/ui/waitingcommands.h); BuildProgramWindow gives each
// waiting one a stand-in that logs and tells the user, and the action-walk
// test checks the rule for every slot listed here.
//
// The state's notifications are not slots but signals of tStateEvents
// (core/model/stateevents.h); the same rule holds for them, with the names
// "Events.X": BuildProgramWindow connects a stand-in to each waiting one,
// and the action-walk test walks their meta-object.
//
// The size checks below make a member added to one of these structs without
// its line here fail to compile.
#include <functional>

#include "app/programwindow.h"
#include "browse/images/ui/coinimagespage.h"
#include "core/collection/ui/filetoopenform.h"
#include "core/program/epicmessage.h"

#define ORV_UPPER_PAGE_SLOTS(X)                                                                                        \
    X(LoadEbooks) X(DataSetCoinsFieldCount) X(ShowBinCount) X(ShowWelcomeWindow) X(BookListBoxChange)                 \
    X(BuildCollectionChart) X(ShowReportDescription) X(PreviewZoom) X(EmbedReportsPage) X(EmbedEbooksPage)            \
    X(OpenPriceUpdateForm)

#define ORV_SELECTION_UPPER_STEPS(X) X(SetUpBookList)
#define ORV_WELCOME_HOOKS(X) X(ShowSeriesPage) X(EnableMainPages) X(ImportFile)
#define ORV_MESSAGE_BOX_HOOKS(X) X(DefaultPicture) X(ButtonIcon) X(LargeText)
#define ORV_IMAGES_PAGE_HOOKS(X) X(ChoosePrinter) X(OpenFile)

namespace programslots {
#define ORV_COUNT(n) +1
constexpr size_t FunctionSize = sizeof(std::function<void()>);
static_assert((0 ORV_UPPER_PAGE_SLOTS(ORV_COUNT)) * FunctionSize == sizeof(tUpperPageSlots),
              "a tUpperPageSlots member is not listed");
static_assert((0 ORV_SELECTION_UPPER_STEPS(ORV_COUNT)) * FunctionSize == sizeof(TFormSelectionSteps::tUpperSteps),
              "a TFormSelectionSteps::tUpperSteps member is not listed");
static_assert((0 ORV_WELCOME_HOOKS(ORV_COUNT)) * FunctionSize == sizeof(tFileToOpenHooks),
              "a tFileToOpenHooks member is not listed");
static_assert((0 ORV_MESSAGE_BOX_HOOKS(ORV_COUNT)) * FunctionSize == sizeof(tEpicMessageHooks),
              "a tEpicMessageHooks member is not listed");
static_assert((0 ORV_IMAGES_PAGE_HOOKS(ORV_COUNT)) * FunctionSize == sizeof(TCoinImagesPage::tHooks),
              "a TCoinImagesPage::tHooks member is not listed");
// All of them, for the walk's own check that it reached every struct.
constexpr int ProgramSlotCount = 0 ORV_UPPER_PAGE_SLOTS(ORV_COUNT) ORV_SELECTION_UPPER_STEPS(ORV_COUNT)
    ORV_WELCOME_HOOKS(ORV_COUNT) ORV_MESSAGE_BOX_HOOKS(ORV_COUNT) ORV_IMAGES_PAGE_HOOKS(ORV_COUNT);
#undef ORV_COUNT
} // namespace programslots

// Calls visit(name, slot) for every slot of the assembled window, name as
// "UpperPages.X", "SelectionSteps.X", "Welcome.X", "MessageBox.X" or
// "ImagesPage.X". The welcome hooks are made afresh for each use, so visit
// sees a copy of them; the others are the live slots and may be set by
// visit.
template <class Visit>
void VisitProgramSlots(TMainForm &form, Visit &&visit)
{
#define ORV_ONE(n) visit(ORV_PREFIX "." #n, o.n);
#define ORV_PREFIX "UpperPages"
    [&](tUpperPageSlots &o) { ORV_UPPER_PAGE_SLOTS(ORV_ONE) }(form.UpperPages);
#undef ORV_PREFIX
#define ORV_PREFIX "SelectionSteps"
    [&](TFormSelectionSteps::tUpperSteps &o) { ORV_SELECTION_UPPER_STEPS(ORV_ONE) }(form.SelectionSteps.Upper);
#undef ORV_PREFIX
#define ORV_PREFIX "Welcome"
    {
        tFileToOpenHooks welcome = WelcomeHooks();
        [&](tFileToOpenHooks &o) { ORV_WELCOME_HOOKS(ORV_ONE) }(welcome);
    }
#undef ORV_PREFIX
#define ORV_PREFIX "MessageBox"
    [&](tEpicMessageHooks &o) { ORV_MESSAGE_BOX_HOOKS(ORV_ONE) }(EpicMessageHooks);
#undef ORV_PREFIX
#define ORV_PREFIX "ImagesPage"
    if (form.ImagesPage)
        [&](TCoinImagesPage::tHooks &o) { ORV_IMAGES_PAGE_HOOKS(ORV_ONE) }(form.ImagesPage->Hooks);
#undef ORV_PREFIX
#undef ORV_ONE
}
