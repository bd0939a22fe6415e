#pragma once

// On the advertising network's builds every fourth view of the world map in a run shows an ad over
// everything. The count starts afresh with each run of the program; other builds count nothing and show none.
void CountWorldMapView();
