#pragma once
// The small pictures of the shell, drawn at run time so that the program needs
// no picture files: program icon, maker's logo, status-bar signs, menu-tree images.
#include <QIcon>
#include <QPixmap>

QIcon ProgramIcon();
QPixmap LogoPicture();
// 16 x 16 status-bar picture by resource number (kPictureBlank ... kPictureInformation).
QPixmap StatusBarPicture(int resource);
// Menu-tree image: 1 root, 2 group, 4 available, 5 open item, 6 not available.
QIcon MenuTreeImage(int image);

// The plan arrows of the windows that step through plans, 7 x 11 pixels:
// 1001 left, 1002 right, 1003 and 1004 their greyed forms.
QPixmap PlanArrowPicture(int resource);
// The previous (false) or next (true) arrow as a button icon, greyed when disabled.
QIcon PlanArrowIcon(bool next);
