/*
 * Takes an expression tree apart with a work list on the heap.
 */
#include "platform/pascalscript/Ast.h"

namespace pascalscript {

TExpr::~TExpr()
{
    std::vector<std::unique_ptr<TExpr>> pending;
    auto take = [&pending](TExpr& ioExpr) {
        if (ioExpr.Left)
            pending.push_back(std::move(ioExpr.Left));
        if (ioExpr.Right)
            pending.push_back(std::move(ioExpr.Right));
        for (auto& arg : ioExpr.Args)
            pending.push_back(std::move(arg));
        ioExpr.Args.clear();
    };
    take(*this);
    while (!pending.empty()) {
        std::unique_ptr<TExpr> expr = std::move(pending.back());
        pending.pop_back();
        // The children move to the list first, so this node's own destructor finds none left when
        // it dies here.
        take(*expr);
    }
}

} // namespace pascalscript
