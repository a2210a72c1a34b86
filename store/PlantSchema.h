#pragma once

#include "store/StoreSchema.h"

// The plant database's schema, step by step (its version is kept in velkor_schema).
namespace PlantSchema {

const StoreSchema &schema();

} // namespace PlantSchema
