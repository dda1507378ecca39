#pragma once

// The layout engine: the document, its blocks and what they are made of.
#include "document/Cell.h"
#include "document/CurrentStyle.h"
#include "document/DocumentOwner.h"
#include "document/FontList.h"
#include "document/FontObj.h"
#include "document/HeadingSpace.h"
#include "document/HorzLine.h"
#include "document/LineRec.h"
#include "document/ListItems.h"
#include "document/MyFont.h"
#include "document/ParagraphSpace.h"
#include "document/PreFormated.h"
#include "document/ProcessError.h"
#include "document/Section.h"
#include "document/SectionBase.h"
#include "document/SectionList.h"
