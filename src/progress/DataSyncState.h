#pragma once

// SYNCHRONIZING while an upload is in flight.
enum class DataSyncState { SYNCHRONIZING = 0, SYNCHRONIZED = 1 };
