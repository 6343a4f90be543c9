// Interval lists (CXTasks) and their intervals (CXTask).
#include "model/dispatch/Handlers.h"

#include <algorithm>
#include <cmath>

namespace model::handlers {

// Each handler gets the target object, its arguments and the result slot; As<> narrows the object,
// to ObjectList<Task> for the list members and to one Task for the interval members.
void RegisterTasks(HandlerTable& t) {
  using M = Member::CXTasks;
  RegisterCountItem<Task, M>(t);
  t.Register(M::Create, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    DATE start = a[1].date, end = a[2].date;
    // The finite test is needed because an ordering comparison with NaN is false, so a NaN end
    // would pass the second test. Raw DATE values before 30 December 1899 do not sort by time
    // (-1.25 is six hours after -1.0), hence TimeOrderKey. Equal ends are accepted as a
    // zero-length task.
    if (!std::isfinite(start) || !std::isfinite(end) || TimeOrderKey(end) < TimeOrderKey(start))
      Throw(DispatchError::InvalidArgument, L"(a task ends before it starts)");
    auto task = Make<Task>(o.Context(), TextArg(a[0]), start, end);
    As<ObjectList<Task>>(o).Add(task);
    SetDispatch(r, task.get());
  });
  t.Register(M::Method33, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto merged = MergedTasks(As<ObjectList<Task>>(o));
    SetDispatch(r, merged.get());
  });

  t.Register(M::Add, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<ObjectList<Task>>(o).Add(Ref<Task>(&ArgObject<Task>(a[0], Interface::CXTask)));
  });
  t.Register(M::Clear, [](DispatchObject& o, VARIANT*, VARIANT*) { As<ObjectList<Task>>(o).items.clear(); });
  t.Register(M::Method15, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    CheckSortByStart(a);
    auto& items = As<ObjectList<Task>>(o).items;
    // Stable, so tasks with the same start keep their list order; the sort rearranges the list
    // itself.
    std::stable_sort(items.begin(), items.end(), [](const Ref<Task>& x, const Ref<Task>& y) {
      return TimeOrderKey(x->start) < TimeOrderKey(y->start);
    });
  });

  using T = Member::CXTask;
  t.Register(T::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Task>(o).name); });
  t.Register(T::Duration, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Task>(o).DurationSeconds()); });
  t.Register(T::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Task>(o).start); });
  t.Register(T::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Task>(o).end); });
  t.Register(T::Antenna, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Task>(o).antenna.get()); });
}

}  // namespace model::handlers
