#include "foundation/ScrollPoint.h"

void ScrollPoint::SetDirty(bool value) {
    dirty = value;
    OnDirty.Invoke(this);
}
