#include "icon/icon.h"

namespace ag {

bool GenerateIcon(AssetSink&) { return true; }

}  // namespace ag
