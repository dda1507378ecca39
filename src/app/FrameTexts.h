#pragma once

#include <QString>
#include <QStringList>

// The lines put into a new editor, in order.
const QStringList& SkeletonLines();

// The pages of the frame's help notebook and its credits display.
QString ConceptText();
const QStringList& UsageLines();
const QStringList& CreditsLines();
QString AuthorCaption();
QString TeamCaption();
QString ContactText();
