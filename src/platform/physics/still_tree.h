#pragma once

// Internal to the physics library: a better tree for Bullet's set of still objects.
//
// Bullet's broadphase keeps objects that have not moved for a few steps in a tree of their own,
// which every ray and every moving object's bounds walk. It builds that tree by inserting one
// object at a time next to the one whose centre is nearest, then reshuffles it a few objects per
// step: with a 4 km ground pad among 2,000 one-metre props, the pad ends up twenty levels deep,
// every level's box is 4 km wide, and each wheel ray walks all of them. Built here from the
// top instead, objects far larger than the spread of their neighbours' centres (ground, terrain)
// sit at the top of their branch, and the rest is split at the median of the centres along the
// longest axis: a ray over the road meets the pad and one box around the props.

class btDbvt;

namespace cs::detail {

/// Rebuilds every internal node of `tree` over the same leaves (the leaves and their proxies are
/// kept, so pairs and handles stay valid). Returns the depth of the new tree (0: empty or one
/// leaf).
int rebuildStillTree(btDbvt& tree);

/// The number of levels from the root of `tree` to its deepest leaf.
int treeDepth(const btDbvt& tree);

}  // namespace cs::detail
