#pragma once
// Folder trees scroll sideways: the names of deep folders are shown whole
// instead of ending in "…" at the pane's edge.
class QTreeView;

// The tree's one column grows to the widest name of the rows it shows (with
// their indent and icon), and never gets narrower than the view; the tree
// scrolls horizontally when that is wider. Follows expanding, collapsing,
// changes of the rows and of the view's width.
void Baum_waagrecht_rollbar(QTreeView *baum);
