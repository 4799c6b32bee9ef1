#pragma once

#include <QString>

// A menu item showing `text` as it stands: menus take "&" as the mnemonic
// mark, so it is doubled.
inline QString PlainMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
