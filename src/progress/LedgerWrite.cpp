/*
 * Turns a group of preference writes into one all-or-nothing step, with a static depth counter
 * telling the outermost write from those nested in it. Commit settles the group; without it, the
 * destructor drops the group and so rolls it back. Failure reports and the reload of in-memory
 * copies are left to the outermost write, because an inner one settles nothing by itself.
 */
#include "progress/LedgerWrite.h"

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"

namespace {
const bool registered = StaticState::Register([] { LedgerWrite::ResetSaveFailure(); });
}

LedgerWrite::LedgerWrite() : outermost_(depth_ == 0) {
    ++depth_;
    group_.emplace();
}

LedgerWrite::~LedgerWrite() {
    if (!done_) {
        // Read before the reset, which destroys the group and its failure state with it.
        bool writeFailed = group_->failed();
        // The group goes first (rolling back), so that what is read back is what the file holds.
        group_.reset();
        if (outermost_) {
            if (writeFailed) ReportFailure();
            RestoreCopiesFromStore();
        }
    }
    --depth_;
}

bool LedgerWrite::Commit() {
    // A repeated call gives the first answer again and writes nothing.
    if (done_) return committed_;
    done_ = true;
    committed_ = group_->Commit();
    group_.reset();
    if (!committed_ && outermost_) {
        ReportFailure();
        RestoreCopiesFromStore();
    }
    return committed_;
}

void LedgerWrite::ReportFailure() {
    if (saveFailed_) return;
    saveFailed_ = true;
    Log::Error("LedgerWrite", "the game could not save (the disk may be full or the save file read-only); "
                              "what was not saved has been undone");
}

void LedgerWrite::RestoreCopiesFromStore() {
    if (DataSyncController::instance) DataSyncController::instance->ForgetCachedQueue();
    if (VirtualCurrency::instance) VirtualCurrency::instance->ReloadFromStore();
    if (ShopManager::instance) ShopManager::instance->ReloadFromStore();
}
