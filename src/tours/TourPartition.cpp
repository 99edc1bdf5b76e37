#include "tours/TourPartition.h"

#include <glpk.h>

#include <algorithm>
#include <memory>

namespace trasor {

namespace {

struct ProblemDeleter {
  void operator()(glp_prob* problem) const { glp_delete_prob(problem); }
};

struct Steps {
  long long left = 0;
  std::vector<double> start;  // the start split, by column from 1; empty once offered
};

// The start split is offered as the first choice found, so the search prunes by it from the
// outset; every subproblem the branch and bound selects counts as a step, and out of steps the
// best choice found until then is the answer.
void CountStep(glp_tree* tree, void* info) {
  auto* steps = static_cast<Steps*>(info);
  switch (glp_ios_reason(tree)) {
    case GLP_IHEUR:
      if (!steps->start.empty()) {
        glp_ios_heur_sol(tree, steps->start.data());
        steps->start.clear();
      }
      break;
    case GLP_ISELECT:
      if (--steps->left <= 0)
        glp_ios_terminate(tree);
      break;
    default:
      break;
  }
}

std::optional<std::vector<std::vector<int>>> Solve(const std::vector<PricedColumn>& columns,
                                                   const std::vector<int>& orders, long long work) {
  const int most = *std::max_element(orders.begin(), orders.end());
  std::vector<int> rowOf(static_cast<std::size_t>(most) + 1, 0);
  for (std::size_t r = 0; r < orders.size(); ++r)
    rowOf[static_cast<std::size_t>(orders[r])] = static_cast<int>(r) + 1;

  const std::unique_ptr<glp_prob, ProblemDeleter> problem(glp_create_prob());
  glp_prob* lp = problem.get();
  glp_set_obj_dir(lp, GLP_MIN);
  glp_add_rows(lp, static_cast<int>(orders.size()));
  for (int r = 1; r <= static_cast<int>(orders.size()); ++r)
    glp_set_row_bnds(lp, r, GLP_FX, 1, 1);
  std::vector<int> used;  // columns in the problem, by their index there less one
  std::vector<double> start{0};
  std::vector<int> index{0};
  std::vector<double> value{0};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    index.assign(1, 0);
    for (const int o : columns[c].orders) {
      if (o < 0 || o > most || rowOf[static_cast<std::size_t>(o)] == 0)
        break;
      index.push_back(rowOf[static_cast<std::size_t>(o)]);
    }
    if (index.size() != columns[c].orders.size() + 1)
      continue;  // a column with an order outside the problem
    const int column = glp_add_cols(lp, 1);
    glp_set_col_kind(lp, column, GLP_BV);
    glp_set_obj_coef(lp, column, static_cast<double>(columns[c].effortMin));
    value.assign(index.size(), 1.0);
    glp_set_mat_col(lp, column, static_cast<int>(index.size()) - 1, index.data(), value.data());
    used.push_back(static_cast<int>(c));
    start.push_back(columns[c].inStart ? 1.0 : 0.0);
  }
  if (used.empty())
    return std::nullopt;

  glp_smcp simplex;
  glp_init_smcp(&simplex);
  simplex.msg_lev = GLP_MSG_OFF;
  if (glp_simplex(lp, &simplex) != 0 || glp_get_status(lp) != GLP_OPT)
    return std::nullopt;
  Steps limit{work, std::move(start)};
  glp_iocp integer;
  glp_init_iocp(&integer);
  integer.msg_lev = GLP_MSG_OFF;
  integer.cb_func = CountStep;
  integer.cb_info = &limit;
  // Depth first: each step goes on down from the last, so a few steps reach whole choices
  // that beat the start, where a search by bound would spend them near the top of the tree.
  integer.bt_tech = GLP_BT_DFS;
  const int code = glp_intopt(lp, &integer);
  const int status = glp_mip_status(lp);
  if ((code != 0 && code != GLP_ESTOP) || (status != GLP_OPT && status != GLP_FEAS))
    return std::nullopt;
  std::vector<std::vector<int>> chosen;
  for (std::size_t k = 0; k < used.size(); ++k) {
    if (glp_mip_col_val(lp, static_cast<int>(k) + 1) > 0.5)
      chosen.push_back(columns[static_cast<std::size_t>(used[k])].orders);
  }
  return chosen;
}

}  // namespace

std::optional<std::vector<std::vector<int>>> CheapestPartition(
    const std::vector<PricedColumn>& columns, const std::vector<int>& orders, long long work) {
  if (orders.empty() || columns.empty() || work <= 0)
    return std::nullopt;
  // GLPK keeps an environment for each thread that used it until it is freed; none of its
  // objects outlives this call, so the environment goes with the problem (declared first, freed
  // last).
  struct EnvironmentFreer {
    ~EnvironmentFreer() { glp_free_env(); }
  } freer;
  return Solve(columns, orders, work);
}

}  // namespace trasor
