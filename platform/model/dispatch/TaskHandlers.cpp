// Interval lists (CXTasks) and their intervals (CXTask).
#include "model/dispatch/Handlers.h"

#include <cmath>

namespace model::handlers {

void RegisterTasks(HandlerTable& t) {
  using M = Member::CXTasks;
  RegisterCountItem<Task, M>(t);
  t.Register(M::Create, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    DATE start = a[1].date, end = a[2].date;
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

  using T = Member::CXTask;
  t.Register(T::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Task>(o).name); });
  t.Register(T::Duration, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Task>(o).DurationSeconds()); });
  t.Register(T::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Task>(o).start); });
  t.Register(T::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Task>(o).end); });
}

}  // namespace model::handlers
