// Models lent to picture requests. A host asking one picture at a time gets
// the same model each time, its storage kept from the last request; requests
// that overlap on several threads each get one of their own.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "core/model/model_geometry.h"

class ModelPool {
public:
    class Loan {
    public:
        Loan(ModelPool& pool, std::unique_ptr<ModelGeometry> model) : pool_(pool), model_(std::move(model)) {}
        ~Loan() { pool_.Return(std::move(model_)); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ModelGeometry& operator*() const { return *model_; }

    private:
        ModelPool& pool_;
        std::unique_ptr<ModelGeometry> model_;
    };

    // An empty model, until the loan ends.
    Loan Borrow();

private:
    void Return(std::unique_ptr<ModelGeometry> model);

    std::mutex lock_;
    std::vector<std::unique_ptr<ModelGeometry>> idle_;
};
