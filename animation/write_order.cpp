/*
 * One global write-order state; ResetWriteOrder empties it and reserves kMaxEntries room.
 */
#include "animation/write_order.h"

WriteOrderState gWriteOrder;

void ResetWriteOrder() {
  gWriteOrder.WriteOrder.clear();
  gWriteOrder.WriteOrder.reserve(WriteOrderState::kMaxEntries);
  gWriteOrder.AnimatedFile = false;
}
