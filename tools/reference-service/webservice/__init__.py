"""The local reference web service of the platform client: storage, account rules, content, HTTP.

`server.ReferenceServer` ties the parts together; `reference_service.py` is its command line.
"""
