#pragma once

// The layout engine: the document, its blocks and what they are made of.
#include "document/Cell.h"
#include "document/DocumentOwner.h"
#include "document/HeadingSpace.h"
#include "document/HorzLine.h"
#include "document/ParagraphSpace.h"
#include "document/ProcessError.h"
#include "document/SectionBase.h"
#include "document/SectionList.h"
