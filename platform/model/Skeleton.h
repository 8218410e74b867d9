#pragma once
// The joint hierarchy of a model (every node of the file, parents before children)
// and the local transforms of a pose.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

struct JointTransform {
    Vec3 translation{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};

    Mat4 matrix() const;
};

// `b` weighted by `w` against `a` (0: a, 1: b): positions and scales linearly, rotations
// by the shorter spherical path.
JointTransform blend(const JointTransform& a, const JointTransform& b, float w);

class Skeleton {
public:
    std::vector<std::string> names;
    std::vector<int> parents;          // -1 for a root; a parent's index is below its child's
    std::vector<JointTransform> rest;  // local transforms of the file

    int size() const { return static_cast<int>(names.size()); }
    // Index of the first joint of that name, -1 when none.
    int find(const std::string& name) const;
    // Matrices from each joint's space to the model's space for a pose of local transforms.
    void model_matrices(const std::vector<JointTransform>& local, std::vector<Mat4>& out) const;
};

}  // namespace horda
