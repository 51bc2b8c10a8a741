#pragma once
#include "monitor/custom_source.h"

namespace yy {

// A source's form may stay open while its board box or an import changes the stored source.
// Saving the form keeps those changes: only the fields the user changed in the form (`edited`
// against what the form was `shown`) replace the `current` stored ones.
CustomSource with_form_edits(const CustomSource& shown, const CustomSource& edited,
                             CustomSource current);

}  // namespace yy
