#include "entry/entry_form.h"

namespace vimora {

void runEntryForm(ChartState& state, Console& console) { (void)state, (void)console; }

}  // namespace vimora
