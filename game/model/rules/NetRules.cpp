// NetRules: a net spot's net, ropes and path.
#include "game/model/rules/NetRules.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/services/SplineMeshComponent.h"
#include "game/model/ContentLocator.h"
#include "game/model/FishingNet.h"
#include "game/model/NetFishingComponent.h"
#include "game/model/rules/ContentCheck.h"
#include "platform/content/JsonPointer.h"

namespace {

// Lengths are authored with a few decimals; a path whose total is off by more than this
// leaves the net short of the shore or running past it.
constexpr float kPathTolerance = 0.01f;

}  // namespace

// Checks the parts of a net spot one by one, so a missing net or rope cursor does not hide faults
// in the others. The path comes last because its absence ends the check: the segment tests all
// read it.
void NetRules::CheckNet(const ContentLocator& at, const NetFishingComponent& net) {
    if (!net.fishingNet)
        check.Problem(at.Where(&net, "/fishingNet"), "the net spot has no FishingNet");
    else if (!net.fishingNet->netTransform)
        check.Problem(at.Where(net.fishingNet, "/netTransform"),
                      "the net has no netTransform: nothing moves along its path");
    if (!net.ropeCursor1)
        check.Problem(at.Where(&net, "/ropeCursor1"),
                      "the net spot has no ropeCursor1: its first rope never follows the net");
    if (!net.ropeCursor2)
        check.Problem(at.Where(&net, "/ropeCursor2"),
                      "the net spot has no ropeCursor2: its second rope never follows the net");
    const Corvel::SplineMeshComponent* path = net.netSpline;
    if (!path) {
        check.Problem(at.Where(&net, "/netSpline"), "the net spot has no path (netSpline)");
        return;
    }
    const std::size_t n = path->nodes.size();
    // A loop has a segment from its last node back to the first, an open path does not: 4 nodes
    // make 4 segments or 3. The test on n keeps the unsigned n - 1 from wrapping to a huge count
    // when there are no nodes.
    const std::size_t segments = path->isLoop ? n : (n > 0 ? n - 1 : 0);
    float sum = 0.0f;
    for (std::size_t i = 0; i < segments; ++i) {
        if (path->nodes[i].distanceToNextNode <= 0.0f)
            check.Problem(at.Where(path, JsonPointer::Index("/nodes", i) + "/distanceToNextNode"),
                          "a segment of the net's path has no length");
        sum += path->nodes[i].distanceToNextNode;
    }
    // With no segments there is no sum worth comparing, so the total is left alone. Segments of
    // 2.5 and 1.5 add up to 4: a totalDistance of 4.005 is within the tolerance, 4.02 is reported.
    if (segments == 0)
        check.Problem(at.Where(path, "/nodes"), "the net's path needs at least two nodes");
    else if (std::fabs(sum - path->totalDistance) > kPathTolerance)
        check.Problem(at.Where(path, "/totalDistance"),
                      "totalDistance is not the sum of the path's segments (" +
                          ContentCheck::Decimal(sum) + ")");
}
