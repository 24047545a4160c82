"""The data table: its columns and its rows are two lists of children."""
from __future__ import annotations

from dataclasses import dataclass

from .controls import kind
from .kinds import DataRow, DataTableBase
from .values import children


@kind("datatable")
@dataclass(eq=False, repr=False)
class DataTable(DataTableBase):
    """A table: a heading row (``columns``) over ``rows`` of cells, with sorting and row selection.
    The selection and the sort order shown are the app's: set ``DataRow.selected``,
    ``sort_column_index`` and ``sort_ascending`` in the handlers of ``on_select_changed`` and
    ``on_sort``. See DataTableBase for the attributes."""

    rows: list[DataRow] = children()
