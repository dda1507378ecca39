#include "reader/Builder.h"

// FIXME: tables are not read yet: the TABLE tag is skipped like an unknown
// one, and so are the other table tags, so cell texts run on as text.
void THtmlBuilder::ParseTable()
{
    Lex.NextToken();
}
