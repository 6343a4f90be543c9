#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>

#include "xtp/chart/ChartSeries.h"

static_assert(sizeof(CXTPChartSeriesPoint) <= 32, "a point takes 32 bytes");

namespace {
// The point that Add has just emptied, kept for the next `new` of this thread.
struct Spare {
  void* slot = nullptr;
  ~Spare() { ::operator delete(slot); }
};
thread_local Spare t_spare;
}  // namespace

void* CXTPChartSeriesPoint::operator new(std::size_t size) {
  if (size == sizeof(CXTPChartSeriesPoint) && t_spare.slot) return std::exchange(t_spare.slot, nullptr);
  return ::operator new(size);
}

void CXTPChartSeriesPoint::operator delete(void* p) noexcept {
  if (p && !t_spare.slot) t_spare.slot = p;
  else ::operator delete(p);
}

namespace {
// The labels of the points that have one, by the point's address. Few points have a label, so a
// point carries only a flag; the lock keeps the table whole should two threads build charts.
struct LabelTable {
  std::mutex lock;
  std::unordered_map<const CXTPChartSeriesPoint*, CString> labels;
};
LabelTable& Labels() {
  static LabelTable* table = new LabelTable;  // outlives every point, also static ones
  return *table;
}
}  // namespace

void CXTPChartSeriesPoint::TakeLabel(CXTPChartSeriesPoint& from) {
  LabelTable& t = Labels();
  std::lock_guard<std::mutex> hold(t.lock);
  auto node = t.labels.extract(&from);
  node.key() = this;
  t.labels.insert(std::move(node));
  from.m_labelled = false;
  m_labelled = true;
}

void CXTPChartSeriesPoint::DropLabel() {
  LabelTable& t = Labels();
  std::lock_guard<std::mutex> hold(t.lock);
  t.labels.erase(this);
  m_labelled = false;
}

CXTPChartSeriesPoint& CXTPChartSeriesPoint::operator=(CXTPChartSeriesPoint&& o) noexcept {
  if (this == &o) return *this;
  m_argument = o.m_argument;
  m_values[0] = o.m_values[0], m_values[1] = o.m_values[1];
  m_count = o.m_count;
  if (m_labelled) DropLabel();
  if (o.m_labelled) TakeLabel(o);
  return *this;
}

void CXTPChartSeriesPoint::SetLabelText(const CString& s) {
  if (s.IsEmpty()) {
    if (m_labelled) DropLabel();
    return;
  }
  LabelTable& t = Labels();
  std::lock_guard<std::mutex> hold(t.lock);
  t.labels[this] = s;
  m_labelled = true;
}

const CString& CXTPChartSeriesPoint::GetLabelText() const {
  static const CString none;
  if (!m_labelled) return none;
  LabelTable& t = Labels();
  std::lock_guard<std::mutex> hold(t.lock);
  return t.labels.find(this)->second;  // a node's value stays where it is while it is kept
}

void CXTPChartSeriesPointCollection::FreeBlock::operator()(unsigned char* p) const { ::operator delete(p); }

CXTPChartSeriesPoint* CXTPChartSeriesPointCollection::Add(CXTPChartSeriesPoint* point) {
  if (!point) return nullptr;
  if (static_cast<size_t>(m_count >> kBlockShift) == m_blocks.size()) {
    std::unique_ptr<unsigned char, FreeBlock> block(
        static_cast<unsigned char*>(::operator new(sizeof(CXTPChartSeriesPoint) * kBlock)));
    m_blocks.push_back(std::move(block));
  }
  CXTPChartSeriesPoint* slot = ::new (static_cast<void*>(Slot(m_count))) CXTPChartSeriesPoint(std::move(*point));
  ++m_count;
  delete point;
  return slot;
}

void CXTPChartSeriesPointCollection::RemoveAt(int i) {
  if (i < 0 || i >= m_count) return;
  for (int k = i; k + 1 < m_count; ++k) *Slot(k) = std::move(*Slot(k + 1));
  Slot(m_count - 1)->~CXTPChartSeriesPoint();
  --m_count;
}

void CXTPChartSeriesPointCollection::RemoveAll() {
  for (int k = 0; k < m_count; ++k) Slot(k)->~CXTPChartSeriesPoint();
  m_count = 0;
  m_blocks.clear();
}
