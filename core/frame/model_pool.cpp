#include "core/frame/model_pool.h"

ModelPool::Loan ModelPool::Borrow() {
    std::unique_ptr<ModelGeometry> model;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!idle_.empty()) {
            model = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!model) model = std::make_unique<ModelGeometry>();
    return Loan(*this, std::move(model));
}

void ModelPool::Return(std::unique_ptr<ModelGeometry> model) {
    ClearModel(*model);
    std::lock_guard<std::mutex> hold(lock_);
    try {
        idle_.push_back(std::move(model));
    } catch (...) {  // no room to keep it: it is simply freed
    }
}
