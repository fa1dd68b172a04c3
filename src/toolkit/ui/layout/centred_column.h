// Keeps a column readable on wide windows: the content is centred and at most
// `maxWidth` wide; on narrow windows it takes the whole width.
#pragma once

class QWidget;

namespace tk {

// A new widget holding `content` centred, at most `maxWidth` wide.
QWidget* centredColumn(QWidget* content, int maxWidth);

}  // namespace tk
