#include "reader/Builder.h"

// FIXME: tables are not read yet: the TABLE tag is skipped like an unknown
// one, and so are the other table tags, so cell texts run on as text. The
// reading that replaces this must also hand a table cut short by a reading
// error to its outer cell (with its open cell and row), as at the end of the
// text, and leave CurCell set, before the error passes on.
void THtmlBuilder::ParseTable()
{
    Lex.NextToken();
}
