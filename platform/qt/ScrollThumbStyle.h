#pragma once
// The grids' scroll bars with a thumb that reads as the thumb. The toolkit's
// own look draws the thumb lighter than its groove, so that a user reads the
// groove as the thumb and the bar as running backwards: the thumb "at the
// right" while the first columns show, "jumping left" when the right arrow
// scrolls right. Here the thumb is a raised block darker than the groove, as
// on the platform the grids were designed for.
class QScrollBar;

void UseReadableScrollThumb(QScrollBar* bar);
