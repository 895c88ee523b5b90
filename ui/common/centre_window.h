#pragma once
#include <QWidget>

namespace ktf {

// Which sizes the centring compares: the client areas or the whole windows
// with frame and caption.
enum class CentreBy { InnerSize, OuterSize };

// Places a secondary window over the window that opened it:
//   left = (owner's width - own width) / 2 + owner's left edge,
//   top  = (owner's height - own height) / 2 + owner's top edge,
// where the edges are those of the owner's frame and the widths and heights
// are inner or outer sizes as asked. Before it is shown a window has no frame
// yet; it is taken to get the same frame as its owner. Without an owner the
// window is centred on the screen.
void CentreOver(QWidget *window, const QWidget *owner, CentreBy by);

} // namespace ktf
