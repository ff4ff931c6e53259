#pragma once
// The comparison page's system diagrams, drawn with Qt: each plan's own
// diagram or its standard one on white, handed to the page as pictures.
// Whatever prints or previews the page installs it first.
void InstallReportSystemZu();
