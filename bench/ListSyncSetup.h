#pragma once

// The lists of the synchronisation benchmarks: A with iItems new items, B which is A with
// iChanges changes at random places (a fixed seed; a quarter each: two replacing an item
// by a new one, one dropping an item, one inserting a new item), and the list under test,
// which starts as A. Items and lists are plain observable ones of the core.

#include "core/ObservableList.h"
#include "core/UpdateObject.h"

#include <random>
#include <vector>

class TBenchItem : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchItem, TUpdateObject>("TBenchItem");
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
};

class TBenchList : public TObservableList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchList, TObservableList>("TBenchList");
        return sInfo;
    }
    using TObservableList::TObservableList;
};

struct TListVersions {
    Ref<IObservableList> fA;
    Ref<IObservableList> fB;
    Ref<IObservableList> fList;

    TListVersions(const Ref<IInstanceData>& iInstance, int iItems, int iChanges)
    {
        std::mt19937 random(42);
        std::vector<Ref<IUpdateObject>> a;
        for (int i = 0; i < iItems; ++i)
            a.emplace_back(NewObject<TBenchItem>(iInstance));
        std::vector<Ref<IUpdateObject>> b = a;
        for (int c = 0; c < iChanges; ++c) {
            std::uniform_int_distribution<int> place(0, static_cast<int>(b.size()) - 1);
            switch (c % 4) {
            case 0:
            case 1:
                b[static_cast<std::size_t>(place(random))] = NewObject<TBenchItem>(iInstance);
                break;
            case 2:
                b.erase(b.begin() + place(random));
                break;
            default:
                b.insert(b.begin() + place(random), NewObject<TBenchItem>(iInstance));
            }
        }
        fA = NewObject<TBenchList>(iInstance);
        fB = NewObject<TBenchList>(iInstance);
        fList = NewObject<TBenchList>(iInstance);
        for (auto& item : a) {
            fA->Add(item);
            fList->Add(item);
        }
        for (auto& item : b)
            fB->Add(item);
    }
};
