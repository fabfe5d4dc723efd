#include "platform/physics/still_tree.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedAllocator.h>

namespace cs::detail {

namespace {

using Leaves = std::vector<btDbvtNode*>;

/// Internal nodes are allocated as Bullet allocates its own, so that Bullet can free them when
/// it later removes a leaf or clears the tree.
btDbvtNode* newInternal(btDbvtNode* left, btDbvtNode* right) {
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->childs[0] = left;
  node->childs[1] = right;
  left->parent = right->parent = node;
  Merge(left->volume, right->volume, node->volume);
  return node;
}

float largestEdge(const btVector3& lengths) {
  return std::max(lengths.x(), std::max(lengths.y(), lengths.z()));
}

btDbvtNode* build(Leaves::iterator first, Leaves::iterator last) {
  const auto count = last - first;
  if (count == 1) return *first;
  btVector3 lo = (*first)->volume.Center(), hi = lo;
  for (auto it = first; it != last; ++it) {
    lo.setMin((*it)->volume.Center());
    hi.setMax((*it)->volume.Center());
  }
  const btVector3 spread = hi - lo;
  // Something much larger than the spread of the centres overlaps everything here: at the top
  // of this branch, it is one box test for every ray instead of one per level below.
  const float bigEdge = 2.0f * largestEdge(spread);
  const auto big = std::partition(first, last, [bigEdge](const btDbvtNode* leaf) {
    return largestEdge(leaf->volume.Lengths()) > bigEdge;
  });
  if (big != first && big != last) return newInternal(build(first, big), build(big, last));

  const int axis = spread.x() >= spread.y() && spread.x() >= spread.z() ? 0
                   : spread.y() >= spread.z()                           ? 1
                                                                        : 2;
  const auto middle = first + count / 2;
  std::nth_element(first, middle, last, [axis](const btDbvtNode* a, const btDbvtNode* b) {
    return a->volume.Center()[axis] < b->volume.Center()[axis];
  });
  return newInternal(build(first, middle), build(middle, last));
}

int depthBelow(const btDbvtNode* node) {
  if (!node || node->isleaf()) return 0;
  return 1 + std::max(depthBelow(node->childs[0]), depthBelow(node->childs[1]));
}

}  // namespace

int rebuildStillTree(btDbvt& tree) {
  if (!tree.m_root) return 0;
  Leaves leaves;
  std::vector<btDbvtNode*> internal, stack{tree.m_root};
  while (!stack.empty()) {
    btDbvtNode* node = stack.back();
    stack.pop_back();
    if (node->isleaf()) {
      leaves.push_back(node);
    } else {
      internal.push_back(node);
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    }
  }
  for (btDbvtNode* node : internal) btAlignedFree(node);
  // The same leaves in the same order whatever shape the old tree had: one input, one tree.
  std::sort(leaves.begin(), leaves.end(), [](const btDbvtNode* a, const btDbvtNode* b) {
    const btVector3 ca = a->volume.Center(), cb = b->volume.Center();
    for (int i = 0; i < 3; ++i)
      if (ca[i] != cb[i]) return ca[i] < cb[i];
    return static_cast<const btBroadphaseProxy*>(a->data)->m_uniqueId <
           static_cast<const btBroadphaseProxy*>(b->data)->m_uniqueId;
  });
  tree.m_root = build(leaves.begin(), leaves.end());
  tree.m_root->parent = nullptr;
  tree.m_opath = 0;
  return depthBelow(tree.m_root);
}

int treeDepth(const btDbvt& tree) {
  return depthBelow(tree.m_root);
}

}  // namespace cs::detail
