#pragma once
// Rows of a memory list filled field by field, as the windows' grids show them.
#include <platform/db/memdataset.h>
#include <platform/db/value.h>

#include <initializer_list>
#include <utility>

namespace common {

// One row appended to `m`; a NULL value leaves its field empty.
inline void AcrescentaLinha(platform::db::MemDataSet& m,
                            std::initializer_list<std::pair<const char*, platform::db::Value>> valores) {
    m.Append();
    for (const auto& [campo, v] : valores)
        if (!v.IsNull()) m.FieldByName(campo).SetValue(v);
    m.Post();
}

}  // namespace common
