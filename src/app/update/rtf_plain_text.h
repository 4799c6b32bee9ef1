#pragma once

#include <QString>
#include <QStringView>

// The text of an RTF document without its formatting, so that an RTF offer
// can be shown as plain text. Paragraph and line breaks become line feeds,
// \tab a tab; \'hh is a byte of code page 1250 and \uN a Unicode character
// (its \ucN replacement characters skipped); groups that hold no readable
// text (font, colour and style tables, pictures, document information and
// every \* destination) are left out. Unknown control words are dropped.
QString RtfToPlainText(QStringView rtf);
