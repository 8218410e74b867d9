/*
 * Turns local joint transforms into matrices, blends them and chains them from the roots down into
 * model space.
 */
#include "platform/model/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace horda {

Mat4 JointTransform::matrix() const {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies the scale before the rotation; column 3 holds the translation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(translation, 1);
    return m;
}

JointTransform blend(const JointTransform& a, const JointTransform& b, float w) {
    if (w <= 0) return a;
    if (w >= 1) return b;
    JointTransform out;
    out.translation = a.translation + (b.translation - a.translation) * w;
    out.scale = a.scale + (b.scale - a.scale) * w;
    out.rotation = slerp(a.rotation, b.rotation, w);
    return out;
}

int Skeleton::find(const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

void Skeleton::model_matrices(const std::vector<JointTransform>& local, std::vector<Mat4>& out) const {
    out.resize(names.size());
    // One pass is enough because a parent's index is below its child's, so its matrix is already
    // final. `local` needs an entry for each name.
    for (size_t i = 0; i < names.size(); ++i) {
        const Mat4 m = local[i].matrix();
        out[i] = parents[i] < 0 ? m : out[static_cast<size_t>(parents[i])] * m;
    }
}

}  // namespace horda
