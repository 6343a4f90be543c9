#include <new>
#include <utility>

#include "xtp/chart/ChartSeries.h"

static_assert(sizeof(CXTPChartSeriesPoint) <= 40, "a one-value point takes at most 40 bytes");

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

CXTPChartSeriesPoint& CXTPChartSeriesPoint::operator=(CXTPChartSeriesPoint&& o) noexcept {
  if (this == &o) return *this;
  m_argument = o.m_argument;
  m_values[0] = o.m_values[0], m_values[1] = o.m_values[1];
  m_count = o.m_count;
  delete m_label;
  m_label = std::exchange(o.m_label, nullptr);
  return *this;
}

void CXTPChartSeriesPoint::SetLabelText(const CString& s) {
  if (s.IsEmpty()) {
    delete std::exchange(m_label, nullptr);
  } else if (m_label) {
    *m_label = s;
  } else {
    m_label = new CString(s);
  }
}

const CString& CXTPChartSeriesPoint::GetLabelText() const {
  static const CString none;
  return m_label ? *m_label : none;
}

void CXTPChartSeriesPointCollection::FreeBlock::operator()(unsigned char* p) const { ::operator delete(p); }

CXTPChartSeriesPoint* CXTPChartSeriesPointCollection::Add(CXTPChartSeriesPoint* point) {
  if (!point) return nullptr;
  if (static_cast<size_t>(m_count >> kBlockShift) == m_blocks.size()) {
    std::unique_ptr<unsigned char, FreeBlock> block(static_cast<unsigned char*>(::operator new(sizeof(CXTPChartSeriesPoint) * kBlock)));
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
